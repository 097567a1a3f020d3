#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
# Synthesises every sound of the game and its music loop into assets/ with sox.
# Re-run after changing a score or a voice; the output is byte-identical for the
# same sox version (-R fixes the seeds of pluck and noise, -D turns dither off).
#
#   tools/make_sounds.sh          # needs sox (Debian: apt-get install sox)
#
# Levels: the game plays place 0.4, match 0.25, win 0.6, gameover 0.5,
# intro 0.8, end 0.4 and the music 0.45, so the peaks below are chosen to keep
# the cues about as loud as the music after that scaling, never louder by much.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

command -v sox >/dev/null || { echo "make_sounds.sh: sox not found (apt-get install sox)" >&2; exit 1; }

OUT=assets
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# pluck only synthesises at 44.1-48 kHz. Everything stays at 44.1 kHz, the mixer's rate: a cue at
# another rate is resampled when it is loaded, which cost the game's start-up 85 ms for two halved
# cues, and the music, streamed from its file, would be resampled in every buffer the device plays.
R=44100
F32=(-e floating-point -b 32)    # intermediate files: no rounding until the final write
S16=(-e signed-integer -b 16)
# The cues are written in the mixer's own format, 16-bit stereo at 44.1 kHz, the one voice in both
# channels: a cue in another format is converted when it is loaded, which for mono intro.wav cost
# 8 ms of start-up and kept an 8 MB buffer where the converted sound needs 4 MB.
CUE=("${S16[@]}" -c 2)

# Any clipping on the way is a level mistake in this script, so it stops the build.
sx() {
  local err
  err=$(sox -R -D -V2 "$@" 2>&1 >/dev/null) || { echo "$err" >&2; exit 1; }
  if [[ $err == *clipped* ]]; then echo "$err" >&2; echo "make_sounds.sh: clipping in: sox $*" >&2; exit 1; fi
  return 0
}

# Frequency in Hz of a note such as C5, F#4 or Bb3, times an optional factor.
hz() {
  awk -v n="$1" -v m="${2:-1}" 'BEGIN {
    s = index("C D EF G A B", substr(n, 1, 1)) - 1; i = 2
    if (substr(n, 2, 1) == "#") { s++; i++ } else if (substr(n, 2, 1) == "b") { s--; i++ }
    printf "%.3f", m * 440 * 2 ^ ((12 * (substr(n, i) + 1) + s - 69) / 12) }'
}
smp() { awk -v t="$1" 'BEGIN { printf "%d", t * 44100 + 0.5 }'; }   # seconds -> samples
rate_of() { awk -v s="$1" 'BEGIN { printf "%.4f", 44100 / s }'; }  # one envelope cycle per note

# tone VOICE NOTES SLOT OUT: one note (or a chord "C4+E4+G4") filling exactly SLOT
# samples. Every envelope reaches zero inside its slot, so notes can simply be
# concatenated and a loop made of them has no tails crossing its seam.
tone() {
  local voice=$1 notes=$2 slot=$3 out=$4 s f m
  if [[ $notes == r ]]; then sx -r $R -c 1 -n "${F32[@]}" "$out" trim 0 "${slot}s"; return; fi
  s=$slot
  case $voice in
    mel)   # plucked lead with a soft triangle underneath for body
      f=$(hz "$notes"); m=$(rate_of $s)
      sx -r $R -c 2 -n "${F32[@]}" -c 1 "$out" synth "${s}s" pluck "$f" triangle "$f" \
        synth "${s}s" exp amod "$m" 0 0 0 5 exp amod "$m" 0 0 0 7 \
        vol 0.25 remix -m 1v0.7,2v0.3 lowpass 4500 fade h 0.004 "${s}s" 0.04 ;;
    bass)  # round plucked bass, sine for the low end
      f=$(hz "$notes"); m=$(rate_of $s)
      sx -r $R -c 2 -n "${F32[@]}" -c 1 "$out" synth "${s}s" pluck "$f" sine "$f" \
        synth "${s}s" exp amod "$m" 0 0 0 6 exp amod "$m" 0 0 0 8 \
        vol 0.25 remix -m 1v0.55,2v0.45 lowpass 900 fade h 0.005 "${s}s" 0.05 ;;
    chuck) # short off-beat guitar chord
      local n gens=() mix=() k=0
      for n in ${notes//+/ }; do gens+=(pluck "$(hz "$n")"); k=$((k + 1)); mix+=("${k}v0.33"); done
      s=$(smp 0.16); ((s < slot)) || s=$slot
      sx -r $R -c $k -n "${F32[@]}" -c 1 "$out" synth "${s}s" "${gens[@]}" \
        vol 0.25 remix -m "$(IFS=,; echo "${mix[*]}")" highpass 250 lowpass 3500 fade h 0.003 "${s}s" 0.06 pad 0 "$((slot - s))s" ;;
    tick)  # shaker tick; "x" accented, "o" soft
      local g=0.5; [[ $notes == x ]] && g=1
      s=$(smp 0.035)
      sx -r $R -c 1 -n "${F32[@]}" "$out" synth "${s}s" whitenoise \
        synth "${s}s" exp amod "$(rate_of $s)" 0 0 0 20 vol 0.25 highpass 6000 lowpass 11000 vol $g \
        fade h 0.001 "${s}s" 0.01 pad 0 "$((slot - s))s" ;;
    harp)  # gentle harp for the intro
      f=$(hz "$notes"); m=$(rate_of $s)
      sx -r $R -c 1 -n "${F32[@]}" "$out" synth "${s}s" pluck "$f" 0 0 60 \
        synth "${s}s" exp amod "$m" 0 0 0 8 vol 0.25 lowpass 3000 fade h 0.006 "${s}s" 0.08 ;;
    flute) # breathy sine lead: slow attack, slight decay
      f=$(hz "$notes"); m=$(rate_of $s)
      sx -r $R -c 2 -n "${F32[@]}" -c 1 "$out" synth "${s}s" sine "$f" triangle "$(hz "$notes" 2)" \
        synth "${s}s" exp amod "$m" 0 0 0 3 exp amod "$m" 0 0 0 5 \
        vol 0.25 remix -m 1v0.8,2v0.12 fade h 0.07 "${s}s" 0.15 ;;
    pad)   # soft sine bass under the intro
      f=$(hz "$notes"); m=$(rate_of $s)
      sx -r $R -c 1 -n "${F32[@]}" "$out" synth "${s}s" sine "$f" \
        synth "${s}s" exp amod "$m" 0 0 0 6 vol 0.25 fade h 0.15 "${s}s" 0.3 ;;
    brass) # two slightly detuned saws, filtered: a friendly fanfare horn
      f=$(hz "$notes"); local rel=0.05; ((s > $(smp 0.5))) && rel=0.5
      sx -r $R -c 2 -n "${F32[@]}" -c 1 "$out" synth "${s}s" sawtooth "$f" sawtooth "$(hz "$notes" 1.004)" \
        vol 0.25 remix -m 1v0.5,2v0.5 lowpass 2200 lowpass 3000 fade h 0.02 "${s}s" $rel ;;
    horn)  # the fanfare's chord: same horn, one voice per chord note
      local n gens=() mix=() k=0
      for n in ${notes//+/ }; do gens+=(sawtooth "$(hz "$n")"); k=$((k + 1)); done
      for ((n = 1; n <= k; n++)); do mix+=("${n}v$(awk -v k=$k 'BEGIN{printf "%.3f", 1/k}')"); done
      sx -r $R -c $k -n "${F32[@]}" -c 1 "$out" synth "${s}s" "${gens[@]}" \
        vol 0.25 remix -m "$(IFS=,; echo "${mix[*]}")" lowpass 1500 fade h 0.08 "${s}s" 0.6 ;;
    bell)  # glockenspiel-like: inharmonic partials, the high ones dying first
      f=$(hz "$notes"); m=$(rate_of $s)
      sx -r $R -c 3 -n "${F32[@]}" -c 1 "$out" synth "${s}s" sine "$f" sine "$(hz "$notes" 2.76)" sine "$(hz "$notes" 5.4)" \
        synth "${s}s" exp amod "$m" 0 0 0 14 exp amod "$m" 0 0 0 22 exp amod "$m" 0 0 0 30 \
        vol 0.25 remix -m 1v0.65,2v0.25,3v0.1 fade h 0.002 "${s}s" 0.03 ;;
    sad)   # muted horn that swells on every note ("wah")
      f=$(hz "$notes"); [[ $slot -gt $(smp 0.6) ]] && f="$f:$(hz "$notes" 0.96)"
      sx -r $R -c 2 -n "${F32[@]}" -c 1 "$out" synth "${s}s" sawtooth "$f" square "$f" \
        vol 0.25 remix -m 1v0.6,2v0.25 lowpass 1000 lowpass 1400 fade h 0.09 "${s}s" 0.12 ;;
    *) echo "unknown voice $voice" >&2; exit 1 ;;
  esac
}

# line VOICE UNIT OUT "NOTE:UNITS ...": a monophonic line on a grid of UNIT samples.
line() {
  local voice=$1 unit=$2 out=$3 tok n u f parts=()
  for tok in $4; do
    n=${tok%%:*}; u=1; [[ $tok == *:* ]] && u=${tok#*:}
    f="$TMP/${voice}_${n//+/_}_$((u * unit)).wav"
    [[ -f $f ]] || tone "$voice" "$n" $((u * unit)) "$f"
    parts+=("$f")
  done
  sx "${parts[@]}" "$out"
}

# Arpeggios ring over the next note, so they are split into two interleaved lines.
arp() {
  local voice=$1 unit=$2 out=$3 tok i=0 a="" b="r:1"
  for tok in $4; do
    if ((i % 2 == 0)); then a+=" $tok:2"; else b+=" $tok:2"; fi
    i=$((i + 1))
  done
  if ((i % 2 == 0)); then a+=" r:1"; else b+=" r:1"; fi
  line "$voice" "$unit" "$TMP/arp_a.wav" "$a"
  line "$voice" "$unit" "$TMP/arp_b.wav" "$b"
  sx -m -v 1 "$TMP/arp_a.wav" -v 1 "$TMP/arp_b.wav" "$out"
}

samples() { sox --i -s "$1"; }

# ---------------------------------------------------------------- cues

# place: a soft cluck, a falling nasal "bok" on a woody knock; heard on every
# move, so it is short and dull. (Sweeps are linear: sox's "/" sweep breaks square.)
place() {
  local s m; s=$(smp 0.12); m=$(rate_of $s)
  sx -r $R -c 3 -n "${F32[@]}" -c 1 "$TMP/place.wav" synth "${s}s" sine 700:400 square 360:240 pinknoise \
    synth "${s}s" exp amod "$m" 0 0 0 24 exp amod "$m" 0 0 0 18 exp amod "$m" 0 0 0 50 \
    vol 0.25 remix -m 1v0.5,2v0.35,3v0.15 lowpass 2000 lowpass 2600 highpass 180 fade h 0.002 "${s}s" 0.02
  sx "$TMP/place.wav" "${CUE[@]}" "$OUT/place.wav" gain -n -1.5
}

# match: a quick rising glockenspiel arpeggio.
match() {
  local len n i=0 ins=()
  len=$(smp 0.42)
  for n in E6 G6 C7; do
    local off=$((i * $(smp 0.055)))
    tone bell "$n" $((len - off)) "$TMP/match_$i.wav"
    sx "$TMP/match_$i.wav" "$TMP/match_p$i.wav" pad "${off}s"
    ins+=(-v 1 "$TMP/match_p$i.wav"); i=$((i + 1))
  done
  sx -m "${ins[@]}" "${CUE[@]}" "$OUT/match.wav" highpass 200 gain -n -1.5
}

# win: horn fanfare "ta-ta-ta taaa, ta taaaa" over a held C major chord.
win() {
  local u; u=$(smp 0.14)
  line brass $u "$TMP/win_lead.wav" "C5 E5 G5 C6:3 G5 C6:8 r:1"
  line horn $u "$TMP/win_chord.wav" "r:3 G3+C4+E4:4 G3+C4+E4+G4:8"
  line bass $u "$TMP/win_bass.wav" "r:3 C3:4 C3:8"
  line bell $u "$TMP/win_bell.wav" "r:7 C7:8"
  sx -m -v 0.9 "$TMP/win_lead.wav" -v 0.6 "$TMP/win_chord.wav" -v 0.6 "$TMP/win_bass.wav" -v 0.25 "$TMP/win_bell.wav" \
    "$TMP/win_mix.wav"
  sx "$TMP/win_mix.wav" "${CUE[@]}" "$OUT/win.wav" pad 0 0.3 reverb 30 60 40 channels 1 highpass 30 \
    fade h 0 "$(($(samples "$TMP/win_mix.wav") + $(smp 0.3)))s" 0.3 gain -n -5
}

# gameover: a slow chromatic sigh downwards, the last note sagging a little.
gameover() {
  local u; u=$(smp 0.38)
  line sad $u "$TMP/go_lead.wav" "G4 F#4 F4 E4:3"
  line pad $u "$TMP/go_bass.wav" "C3:3 A2:3"    # the last note lands on A minor
  sx -m -v 1 "$TMP/go_lead.wav" -v 0.25 "$TMP/go_bass.wav" "$TMP/go_mix.wav"
  sx "$TMP/go_mix.wav" "${CUE[@]}" "$OUT/gameover.wav" pad 0 0.25 reverb 30 70 40 channels 1 highpass 30 \
    fade h 0 "$(($(samples "$TMP/go_mix.wav") + $(smp 0.25)))s" 0.25 gain -n -5
}

# intro: harp and flute, starting in A minor and brightening to C major as the
# story turns hopeful; bar 7 quotes the peck motif of the music. 90 bpm.
intro() {
  local u=14700   # an eighth at 90 bpm
  arp harp $u "$TMP/in_harp.wav" "
    A2 E3 A3 C4 E4 C4 A3 E3   F2 C3 F3 A3 C4 A3 F3 C3   G2 D3 G3 B3 D4 B3 G3 D3
    C3 G3 C4 E4 G4 E4 C4 G3   F2 C3 F3 A3 C4 A3 F3 C3   G2 D3 G3 B3 D4 B3 G3 D3
    C3 G3 C4 E4 G4 E4 C4 G3   F2 C3 F3 A3 G2 D3 G3 B3   C3 G3 C4 E4 G4 C5"
  line flute $u "$TMP/in_flute.wav" "
    r:4 E5:2 C5:2   A4:4 G4:2 A4:2   B4:3 C5:1 D5:4   E5:4 G5:2 E5:2
    F5:3 E5:1 D5:2 C5:2   D5:4 B4:2 G4:2   G4 C5 C5 C5 E5:2 G5:2
    A5:2 F5:2 D5:2 B4:2   C5:8"
  line pad $u "$TMP/in_bass.wav" "A2:8 F2:8 G2:8 C3:8 F2:8 G2:8 C3:8 F2:4 G2:4 C3:8"
  sx "$TMP/in_flute.wav" "$TMP/in_flute_t.wav" tremolo 5 10
  sx -m -v 0.7 "$TMP/in_harp.wav" -v 0.55 "$TMP/in_flute_t.wav" -v 0.3 "$TMP/in_bass.wav" "$TMP/in_mix.wav"
  local n; n=$(samples "$TMP/in_mix.wav")
  sx "$TMP/in_mix.wav" "${CUE[@]}" "$OUT/intro.wav" reverb 50 60 80 channels 1 highpass 30 \
    trim 0 "${n}s" fade h 0.02 "${n}s" 1.5 gain -n -7
}

# end: the music's voices play the peck motif once more and land on a final chord.
end_jingle() {
  local u=8269    # an eighth at 160 bpm
  line mel $u "$TMP/end_mel.wav" "G4 C5 C5 C5 E5:2 G5:2   A5 G5 E5 C5 D5:2 B4:2   C5:2 r:1 C6:5"
  line bass $u "$TMP/end_bass.wav" "C3:4 G2:4   F2:4 G2:4   C3:8"
  line chuck $u "$TMP/end_chuck.wav" "r:2 C4+E4+G4:2 r:2 C4+E4+G4:2   r:2 C4+F4+A4:2 r:2 B3+D4+G4:2   r:8"
  line horn $u "$TMP/end_chord.wav" "r:19 C4+E4+G4+C5:5"
  line bell $u "$TMP/end_bell.wav" "r:19 C7:5"
  sx -m -v 0.8 "$TMP/end_mel.wav" -v 0.45 "$TMP/end_bass.wav" -v 0.6 "$TMP/end_chuck.wav" \
    -v 0.35 "$TMP/end_chord.wav" -v 0.2 "$TMP/end_bell.wav" "$TMP/end_mix.wav"
  local n; n=$(($(samples "$TMP/end_mix.wav") + $(smp 0.4)))
  sx "$TMP/end_mix.wav" "${CUE[@]}" "$OUT/end.wav" pad 0 0.4 reverb 30 60 50 channels 1 highpass 30 \
    trim 0 "${n}s" fade h 0.01 "${n}s" 0.4 gain -n -1.5
}

# ---------------------------------------------------------------- music

# A 16-bar loop in C major at 120 bpm: theme, theme, a brighter middle, theme,
# with bar 16 on G so it falls back into bar 1. All lines are exactly 16 bars.
music() {
  local u=11025 bars=16 n
  n=$((bars * 8 * u))
  line mel $u "$TMP/mu_mel.wav" "
    G4 C5 C5 C5 E5:2 C5:2   A4 C5 C5 C5 E5:2 A5:2   A5 G5 F5 E5 F5:2 A5:2   G5:3 F5 E5:2 D5:2
    G4 C5 C5 C5 E5:2 G5:2   A5 G5 E5 C5 E5:2 A4:2   F5:2 A5:2 G5:2 B4:2     C5:4 r:2 D5 E5
    F5:2 A5 F5 C6:2 A5:2    G5:2 E5 G5 C6:2 G5:2    A5 C6 A5 F5 G5 A5 F5:2  G5:2 D5:2 B4:2 D5:2
    G4 C5 C5 C5 E5:2 C5:2   A4 C5 C5 C5 E5:2 A5:2   F5 E5 D5 F5 A5:2 F5:2   G5:2 F5 D5 B4:2 D5:2"
  line bass $u "$TMP/mu_bass.wav" "
    C3:4 G2:4  A2:4 E2:4  F2:4 C3:4  G2:4 D3:4
    C3:4 G2:4  A2:4 E2:4  D3:4 G2:4  C3:4 G2:2 E2:2
    F2:4 C3:4  C3:4 G2:4  F2:4 A2:4  G2:4 B2:2 D3:2
    C3:4 G2:4  A2:4 E2:4  D3:4 A2:4  G2:4 D3:2 B2:2"
  local C=C4+E4+G4 Am=C4+E4+A4 F=C4+F4+A4 G=B3+D4+G4 Dm=D4+F4+A4 seq="" b
  for b in C Am F G C Am Dm/G C F C F G C Am Dm G; do
    local c1=${b%/*} c2=${b#*/}
    seq+=" r:2 ${!c1}:2 r:2 ${!c2}:2"
  done
  line chuck $u "$TMP/mu_chuck.wav" "$seq"
  line tick $u "$TMP/mu_tick.wav" "$(for ((b = 0; b < bars * 4; b++)); do printf 'o x '; done)"

  local f
  for f in mel bass chuck tick; do
    [[ $(samples "$TMP/mu_$f.wav") == "$n" ]] || { echo "music: $f line is not $bars bars" >&2; exit 1; }
  done
  # Effects with tails (echo, reverb, filters) run over three copies and the
  # middle one is kept: the tail of the loop's end then already sits at its
  # start, exactly as it will when the game repeats it.
  sx "$TMP/mu_mel.wav" "$TMP/mu_mel_echo.wav" repeat 2 echo 1 0.8 750 0.22 trim "${n}s" "${n}s"
  sx -m -v 1 "$TMP/mu_mel_echo.wav" -v 0.4 "$TMP/mu_bass.wav" -v 0.6 "$TMP/mu_chuck.wav" -v 0.7 "$TMP/mu_tick.wav" \
    "$TMP/mu_mix.wav"
  # Mono: the mixer plays the one voice on both sides as it is.
  sx "$TMP/mu_mix.wav" "${F32[@]}" "$TMP/mu_long.wav" repeat 2 reverb 25 60 50 channels 1 highpass 25
  # Start the kept period at the last zero crossing before the downbeat, so the
  # very first play also begins from silence; the loop length stays exact.
  local len=$n z
  z=$(sox "$TMP/mu_long.wav" -t f32 - trim "$((len - 400))s" 401s | od -An -v -tf4 -w4 | awk -v base=$((len - 400)) '
    { x[NR - 1] = $1 } END { best = 400
      for (i = 400; i > 0; i--) if (x[i] == 0 || x[i] * x[i - 1] < 0) { best = i; break }
      print base + best }')
  sx "$TMP/mu_long.wav" "${S16[@]}" "$OUT/music.wav" trim "${z}s" "${len}s" gain -n -1.5
}

mkdir -p "$OUT"
[[ ${KEEP_TMP:-} ]] && trap - EXIT && echo "intermediate files kept in $TMP"   # KEEP_TMP=1 keeps single lines for a closer look
place; match; win; gameover; intro; end_jingle; music

# The seam check: the jump from the last sample back to the first must look like
# any other step in the track, or the loop clicks.
sox "$OUT/music.wav" -t s16 - | od -An -v -td2 -w2 | awk '
  NR == 1 { first = $1 } { if (NR > 1) { d = $1 - prev; s += d * d } prev = $1 }
  END { rms = sqrt(s / (NR - 1)); seam = prev - first; if (seam < 0) seam = -seam
        printf "music seam: first %d, last %d, jump %d (rms step %.0f)\n", first, prev, seam, rms
        if (seam > 3 * rms) { print "music: loop seam would click" > "/dev/stderr"; exit 1 } }'

for f in place match win gameover intro end music; do
  sox "$OUT/$f.wav" -n stats 2>&1 | awk -v f="$f" -v r="$(sox --i -r "$OUT/$f.wav")" '
    /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 } /^Length s/ { len = $3 } /^DC offset/ { dc = $3 }
    END { printf "%-9s %6.2f s  %5d Hz  peak %6.2f dBFS  rms %6.2f dB  dc %s\n", f, len, r, pk, rms, dc }'
done
