#!/usr/bin/env bash
# Every figure of bench/README.md in one run, a build before a change and one
# after it side by side, interleaved where it matters, beside the other engines'
# programs (the peers' folder, see its RUN.md). Needs Xvfb, LÖVE 11.4 and Godot 3
# for the drawing and start-up rows. Prints the raw lines; README.md holds them.
#
# usage: bench/figures.sh BEFORE_BUILD AFTER_BUILD PEERS_COPY [taskset cpu list, e.g. 0,1]
# ROUNDS (default 3, 1 when pinned) sets the interleaved rounds.
set -euo pipefail
before=$(cd "$1" && pwd) after=$(cd "$2" && pwd) peers=$(cd "$3" && pwd) cpus=${4:-}
here="$(cd "$(dirname "$0")" && pwd)"
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
rounds=${ROUNDS:-$([ -n "$cpus" ] && echo 1 || echo 3)}
export SDL_AUDIODRIVER=dummy
echo "== $(date -u) nproc=$(nproc) ${cpus:+pinned to $cpus}"
for round in $(seq "$rounds"); do
  for side in before after; do
    build=$([ $side = before ] && echo "$before" || echo "$after")
    echo "-- simulation, $side, round $round"; "${pin[@]}" "$build/bench/SimulationBench" 3600 1
    echo "-- catch-up, $side, round $round"; "${pin[@]}" "$build/bench/OfflineCatchUpBench" 8 1
  done
done
for side in before after; do
  build=$([ $side = before ] && echo "$before" || echo "$after")
  echo "-- start-up and peak memory, $side (offscreen driver)"
  "${pin[@]}" "$build/bench/StartupBench" 5 "$build/korvath" || true
  echo "-- a quarter hour of a crowded school in a window, $side"
  SDL_VIDEODRIVER=offscreen "${pin[@]}" "$build/bench/SchoolMemoryBench" 900 3 | tail -3
done
# The whole frame of a crowded school in a real 1080 × 1920 window: the after
# build through both of its backends, the before build through what it has.
for side in before after; do
  build=$([ $side = before ] && echo "$before" || echo "$after")
  for renderer in gl sdl; do
    [ $side = before ] && [ $renderer = gl ] && continue
    echo "-- the crowded school in a 1080 x 1920 window, $side, KORVATH_RENDERER=$renderer"
    if [ -x "$build/bench/SchoolFrameBench" ]; then
      KORVATH_RENDERER=$renderer "${pin[@]}" xvfb-run -a -s "-screen 0 1080x1920x24" "$build/bench/SchoolFrameBench" 300 1080x1920
    else
      echo "(this build has no SchoolFrameBench)"
    fi
  done
done
cat > "$peers/engines.korvath.json" <<JSON
{"bench": {"korvath-before": {"cmd": ["$before/bench/BunnyMark"], "env": {}},
           "korvath-after": {"cmd": ["$after/bench/BunnyMark"], "env": {}}},
 "startup": {"korvath-before": {"cmd": ["$here/peers/korvath-startup.sh"], "env": {"KORVATH": "$before/korvath"}},
             "korvath-after": {"cmd": ["$here/peers/korvath-startup.sh"], "env": {"KORVATH": "$after/korvath"}},
             "korvath-after-headless": {"cmd": ["$here/peers/korvath-startup.sh", "--headless"], "env": {"KORVATH": "$after/korvath"}}}}
JSON
out="$peers/results/korvath-$(date +%Y%m%d-%H%M%S)${cpus:+-cpus$cpus}.json"
mkdir -p "$peers/results"
echo "-- drawing and start-up beside the peers (results in $out)"
# Interleaved, engine by engine within each count and round: the machine's load
# swings from minute to minute, and a run of one engine after another would
# measure the load as much as the engines.
for round in $(seq "$rounds"); do
  for n in 1000 5000 20000; do
    for engine in sdl2-raw love-spritebatch godot3-gles3-multimesh korvath-before korvath-after; do
      "${pin[@]}" xvfb-run -a -s "-screen 0 1080x1920x24" python3 "$peers/harness.py" frames --config "$peers/engines.korvath.json" \
        --engines "$engine" --ns "$n" --out "$out"
    done
  done
done
"${pin[@]}" xvfb-run -a -s "-screen 0 1080x1920x24" python3 "$peers/harness.py" startup --config "$peers/engines.korvath.json" \
  --engines sdl2-raw,korvath-before,korvath-after,korvath-after-headless --runs 5 --out "$out"
python3 "$peers/harness.py" report "$out"
