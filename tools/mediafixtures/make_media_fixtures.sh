#!/usr/bin/env bash
# Remakes the media tests' fixtures: project-made tones (make_tones.py), GSM 6.10 WAVs written and
# decoded by sox, and the MP3 clip encoded by lame. sox and lame come from scripts/setup.
# Usage: tools/mediafixtures/make_media_fixtures.sh [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../tests/platform/media/fixtures}
mkdir -p "$out"
python3 "$here/make_tones.py" "$out"
# GSM 6.10 in its WAV form (65-byte blocks) from the 8 kHz 16-bit tone, and sox's own decode of it.
sox "$out/chirp8k.wav" -e gsm-full-rate "$out/chirp8k-gsm.wav"
sox "$out/chirp8k-gsm.wav" -e signed-integer -b 16 "$out/chirp8k-gsm-decoded.wav"
# The MP3 clip: mono, 32 kbit/s, without the encoder's tag that names its version.
lame --quiet -m m -b 32 --noreplaygain --tt tone "$out/tone22k.wav" "$out/tone.mp3"
rm "$out/tone22k.wav"
