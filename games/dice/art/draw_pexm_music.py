"""The five-dice table's background music, composed here: a light eight-bar loop of a melody over
a walking bass and off-beat chords, written as a RIFF MIDI file ("RIFF", the size, "RMID", a
"data" chunk holding a standard MIDI file of format 0). resources/art/make_art.py writes it."""
import struct

DIVISION = 96  # ticks per quarter note
TEMPO = 500000  # microseconds per quarter note (120 beats a minute)

# Chords of the eight bars (root notes, MIDI numbers) and the melody, in eighth notes (0 rests).
ROOTS = [48, 45, 41, 43, 48, 45, 41, 43]
MELODY = [
    72, 0, 76, 79, 76, 0, 74, 72,
    69, 0, 72, 76, 74, 0, 72, 69,
    65, 0, 69, 72, 74, 72, 69, 67,
    71, 0, 74, 71, 67, 0, 0, 0,
    72, 0, 76, 79, 81, 79, 76, 74,
    72, 0, 69, 72, 76, 0, 74, 72,
    69, 0, 72, 74, 77, 76, 74, 72,
    74, 0, 71, 67, 72, 0, 0, 0,
]


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def events():
    """(tick, order, bytes): note offs sort before note ons at one tick."""
    found = []
    eighth = DIVISION // 2
    for i, note in enumerate(MELODY):
        if note:
            found.append((i * eighth, 1, bytes([0x90, note, 96])))
            found.append(((i + 1) * eighth - 4, 0, bytes([0x80, note, 0])))
    for bar, root in enumerate(ROOTS):
        start = bar * 4 * DIVISION
        for beat, step in enumerate((0, 7, 12, 7)):
            at = start + beat * DIVISION
            found.append((at, 1, bytes([0x91, root - 12 + step, 100])))
            found.append((at + DIVISION - 8, 0, bytes([0x81, root - 12 + step, 0])))
            for tone in (root, root + (3 if bar in (1, 5) else 4), root + 7):
                found.append((at + eighth, 1, bytes([0x92, tone + 12, 60])))
                found.append((at + DIVISION - 6, 0, bytes([0x82, tone + 12, 0])))
    return sorted(found)


def track():
    body = b'\x00\xFF\x51\x03' + TEMPO.to_bytes(3, 'big')
    body += b'\x00\xC0\x0B' + b'\x00\xC1\x20' + b'\x00\xC2\x00'  # vibraphone, bass, piano
    now = 0
    for tick, _, data in events():
        body += varlen(tick - now) + data
        now = tick
    body += varlen(8 * 4 * DIVISION - now) + b'\xFF\x2F\x00'
    return b'MTrk' + struct.pack('>I', len(body)) + body


def rmid():
    smf = b'MThd' + struct.pack('>IHHH', 6, 0, 1, DIVISION) + track()
    data = b'data' + struct.pack('<I', len(smf)) + smf + (b'\0' if len(smf) % 2 else b'')
    body = b'RMID' + data
    return b'RIFF' + struct.pack('<I', len(body)) + body


ART = {'pexm_music.rmi': rmid}
