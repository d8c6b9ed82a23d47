"""The five-dice game's sixteen sounds: effects synthesized (the dice's rattle, the buzzer, the
hold's click and release, the crash and the cheering) and the celebrations and idle reminders
spoken by espeak-ng from the project's own words. resources/art/make_art.py writes them."""
import math

from artlib import speak, tone, wav

RATE = 11025


def noise(ms, volume, seed, decay=0.0, period=1):
    """A deterministic noise burst (a linear congruential sequence), fading by decay per ms."""
    samples, state = [], seed
    count = RATE * ms // 1000
    value = 0
    for i in range(count):
        if i % period == 0:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            value = (state >> 8) / (1 << 22) - 1.0
        level = volume * math.exp(-decay * i * 1000 / RATE) * min(1.0, i / 40, (count - 1 - i) / 40)
        samples.append(int(32767 * level * value))
    return samples


def rattle():
    """Dice shaken and thrown: clicks of noise getting sparser."""
    samples = []
    for k, gap in enumerate((20, 25, 30, 35, 45, 60, 80)):
        samples += noise(12, 0.6, 17 + k, decay=0.15) + [0] * (RATE * gap // 1000)
    return wav(samples, RATE)


def spoken(words):
    return lambda: wav(*speak(words))


ART = {
    'pexm_roll.wav': rattle,
    'pexm_buzz.wav': lambda: wav(tone([(110, 110, 300)], volume=0.4), RATE),
    'pexm_lock.wav': lambda: wav(tone([(1200, 900, 40)], volume=0.5), RATE),
    'pexm_unlock.wav': lambda: wav(tone([(900, 1200, 40)], volume=0.5), RATE),
    'pexm_crash.wav': lambda: wav(noise(700, 0.8, 5, decay=0.005, period=2), RATE),
    'pexm_cheers.wav': lambda: wav(noise(1200, 0.4, 9, decay=0.001, period=3), RATE),
    'pexm_allright.wav': spoken('All right!'),
    'pexm_waytogo.wav': spoken('Way to go!'),
    'pexm_youron.wav': spoken("You're on a roll!"),
    'pexm_yourwin.wav': spoken("You're winning!"),
    'pexm_hipower.wav': spoken('High power!'),
    'pexm_rollthe.wav': spoken('Roll the dice.'),
    'pexm_feeling.wav': spoken('Feeling lucky?'),
    'pexm_ready.wav': spoken('Ready when you are.'),
    'pexm_somethin.wav': spoken('Do something!'),
    'pexm_yawn.wav': lambda: wav(tone([(220, 140, 700)], volume=0.3), RATE),
}
