"""The game's 18 clips (11025 Hz mono): effects synthesized (the dice, the selection and its
release, a hit, a move, bearing off, the victory) and the spoken ones made with espeak-ng from the
texts below (the double six, the roll of one and two, three groans, four turn reminders and the
two big wins)."""
from artlib import speak, tone, wav

RATE = 11025
SPOKEN = {
    'lorvex_dblsix.wav': 'Double six!',
    'lorvex_lorvex.wav': 'Lorvex!',
    'lorvex_aww.wav': 'Aww.',
    'lorvex_awcrap.wav': 'Oh, bother.',
    'lorvex_dangit.wav': 'Dang it.',
    'lorvex_ygo.wav': 'Your go.',
    'lorvex_ymove.wav': 'Your move.',
    'lorvex_yturn.wav': 'Your turn.',
    'lorvex_ymove2.wav': 'It is still your move.',
    'lorvex_gammon.wav': 'Gammon!',
    'lorvex_trelvamm.wav': 'Triple game!',
}


def spoken(text):
    samples, rate = speak(text)
    # espeak-ng speaks at 22050 Hz: every second sample, averaged with its neighbour.
    if rate == 2 * RATE:
        samples = [(samples[i] + samples[i + 1]) // 2 for i in range(0, len(samples) - 1, 2)]
    return wav(samples, RATE)


def rattle():
    """The dice: a few short clicks of falling pitch."""
    parts = []
    for i, pitch in enumerate((1800, 1500, 1650, 1200, 1400, 900)):
        parts += [(pitch, pitch - 300, 18), (0, 0, 25 + 8 * i)]
    return wav(tone(parts, RATE, 0.6), RATE)


EFFECTS = {
    'lorvex_dice.wav': rattle,
    'lorvex_lock.wav': lambda: wav(tone([(700, 1100, 60)], RATE, 0.4), RATE),
    'lorvex_unlock.wav': lambda: wav(tone([(1100, 700, 60)], RATE, 0.4), RATE),
    'lorvex_eat.wav': lambda: wav(tone([(300, 120, 90), (0, 0, 20), (250, 90, 120)], RATE, 0.7), RATE),
    'lorvex_move.wav': lambda: wav(tone([(420, 380, 50), (0, 0, 30), (380, 340, 40)], RATE, 0.5), RATE),
    'lorvex_out.wav': lambda: wav(tone([(500, 1300, 140), (1300, 1300, 40)], RATE, 0.5), RATE),
    'lorvex_victory.wav': lambda: wav(tone([(523, 523, 130), (659, 659, 130), (784, 784, 130), (0, 0, 30),
                                            (1047, 1047, 320)], RATE, 0.5), RATE),
}

ART = dict(EFFECTS)
ART.update({name: (lambda text=text: spoken(text)) for name, text in SPOKEN.items()})
