"""The chess board's ten sounds: short effects synthesized for lifting, putting back, moving and
taking a piece, and the game's announcements spoken (check, mate, draw, resignation and the two
ends of time)."""
from artlib import speak, tone, wav

RATE = 11025
SPOKEN = {
    'check.wav': 'Check',
    'mate.wav': 'Checkmate',
    'draw.wav': 'Draw',
    'resign.wav': 'Resigned',
    'yoot.wav': 'Your time is up',
    'oot.wav': 'Your opponent is out of time',
}


def crunch():
    """250 ms: a falling tone under a burst of fixed noise."""
    samples = tone([(600, 150, 250)], volume=0.4)
    n = 1
    for i in range(len(samples)):
        n = (n * 1103515245 + 12345) & 0x7FFFFFFF
        fade = 1 - i / len(samples)
        samples[i] = max(-32768, min(32767, samples[i] + int(((n >> 8) % 16000 - 8000) * fade)))
    return wav(samples, RATE)


def spoken(text):
    samples, rate = speak(text)
    return wav(samples, rate)


ART = {
    'lock.wav': lambda: wav(tone([(900, 1300, 60)], volume=0.5), RATE),
    'unlock.wav': lambda: wav(tone([(1300, 900, 60)], volume=0.5), RATE),
    'move.wav': lambda: wav(tone([(220, 110, 90)], volume=0.7), RATE),
    'die.wav': crunch,
}
ART.update({name: (lambda t=text: spoken(t)) for name, text in SPOKEN.items()})
