#!/bin/sh
# scripts/render-bank in a tree of its own whose set-up and build steps only
# leave a mark and whose host is the one built: a request the host refuses
# leaves no folder behind, help and a request whose form is wrong (an
# unknown or ambiguous option, a missing value, no OUTDIR, an empty one, two)
# build and make nothing, wherever the option stands, a relative OUTDIR
# is the caller's, before or after the options, and a run that timeout or
# Ctrl-C ends has left only finished files by the time it returns, and
# nothing of its build running when it ends while it builds, whatever the
# signal (SIGKILL to its group too) and whenever it comes.
set -u
script=$1
tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/tree/scripts" "$dir/tree/build/release/tools/thudrokka" "$dir/bin" "$dir/work"
cp "$script" "$dir/tree/scripts/render-bank"
printf '#!/bin/sh\ntouch "%s/built"\n' "$dir" >"$dir/tree/scripts/install-deps"
printf '#!/bin/sh\ntouch "%s/built"\n' "$dir" >"$dir/bin/cmake"
chmod +x "$dir/tree/scripts/install-deps" "$dir/bin/cmake"
# The host, telling where it runs.
printf '#!/bin/sh\necho $$ >"%s/host"\nexec "%s" "$@"\n' "$dir" "$tool" >"$dir/tree/build/release/tools/thudrokka/thudrokka"
chmod +x "$dir/tree/build/release/tools/thudrokka/thudrokka"
failed=0

cd "$dir/work"
PATH="$dir/bin:$PATH" ../tree/scripts/render-bank refused --bits 16 2>/dev/null
status=$?
if [ "$status" -ne 2 ]; then
  echo "refused options: exit status $status, expected 2"
  failed=1
fi
if [ -e refused ]; then
  echo "refused options left the folder 'refused'"
  failed=1
fi

# Each request: the exit status expected, the first line on stderr, and the
# arguments.
check() {
  want=$1
  said=$2
  shift 2
  rm -f "$dir/built"
  PATH="$dir/bin:$PATH" ../tree/scripts/render-bank "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  first=$(head -n 1 "$dir/err")
  if [ "$status" -ne "$want" ] || [ "$first" != "$said" ] || [ -e "$dir/built" ] || [ -n "$(ls -A)" ]; then
    echo "render-bank $*: exit status $status, expected $want; said '$first', expected '$said';" \
      "built: $([ -e "$dir/built" ] && echo yes || echo no); left: $(ls -A)"
    failed=1
  fi
}
check 0 "" --help
check 0 "" -h
check 0 "" out --rate 48000 --help
check 0 "" out --he
check 2 "scripts/render-bank: give OUTDIR" --rate 48000
check 2 "scripts/render-bank: OUTDIR is empty: name the folder, . for the current one" ""
check 2 "scripts/render-bank: OUTDIR is empty: name the folder, . for the current one" "" --rate 48000
check 2 "scripts/render-bank: unknown option '--bogus'" out --bogus
check 2 "scripts/render-bank: unknown option '--bogus'" --bogus out
check 2 "scripts/render-bank: unknown option '--bogus'" out --rate 48000 --bogus=1
check 2 "scripts/render-bank: unknown option '-x'" out -x
check 2 "scripts/render-bank: option '--b' is ambiguous: --block or --bits" out --b 24
check 2 "scripts/render-bank: option --rate needs a value" out --rate
check 2 "scripts/render-bank: option --help takes no value" out --help=1
check 2 "scripts/render-bank: give exactly one OUTDIR, not 'out' and 'again'" out again
check 2 "scripts/render-bank: the output is a folder of files, which standard output cannot be" -

PATH="$dir/bin:$PATH" ../tree/scripts/render-bank --rate 8000 made/bank --length 0.01 --tail=0 --jobs 2
status=$?
files=$(ls "$dir/work/made/bank" 2>/dev/null | wc -l)
if [ "$status" -ne 0 ] || [ "$files" -ne 128 ]; then
  echo "relative folder: exit status $status and $files files, expected 0 and 128"
  failed=1
fi
rm -rf made
# After --, an operand that looks like an option.
PATH="$dir/bin:$PATH" ../tree/scripts/render-bank --rate 8000 --length 0.01 --tail 0 -- --bank
status=$?
files=$(ls -- "$dir/work/--bank" 2>/dev/null | wc -l)
if [ "$status" -ne 0 ] || [ "$files" -ne 128 ]; then
  echo "-- then --bank: exit status $status and $files files, expected 0 and 128"
  failed=1
fi

# A bank long enough that a signal always meets files being written. What
# the script leaves is checked the moment it returns: a host still running
# then, cleaning up or not, could be seen with unfinished files or not.
long="--jobs 2 --length 600 --tail 0 --rate 384000"
unfinished() {
  set -- "$1"/.*.thudrokka-unfinished
  [ -e "$1" ]
}
stopped() {
  for run in 1 2 3; do
    rm -rf stopped "$dir/host"
    PATH="$dir/bin:$PATH" timeout "$@" 0.5 ../tree/scripts/render-bank stopped $long >/dev/null 2>&1
    host=$(cat "$dir/host" 2>/dev/null)
    if unfinished stopped || { [ -n "$host" ] && grep -qs render-bank "/proc/$host/cmdline"; }; then
      echo "timeout $*: the script returned while its host ran on or left an unfinished file (run $run)"
      failed=1
      [ -n "$host" ] && kill "$host" 2>/dev/null && sleep 1
    fi
  done
  rm -rf stopped
}
# The script alone, as kill PID does.
stopped --foreground
# The script, then its whole process group.
stopped
stopped -k 5
# As Ctrl-C at a terminal does, unless this test was started with SIGINT
# ignored, which its commands would then ignore too.
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)
interrupts=$([ $((0x$ignored & 2)) -ne 0 ] || echo yes)
[ -z "$interrupts" ] || stopped -s INT

# Stopped while it builds, by a build that runs until a signal comes and
# then takes a while to clean up in a process it started, as make does
# under cmake: when the script returns nothing of the build runs. Every
# process of the build says who it is.
printf '#!/bin/sh\necho $$ >>"%s/building"\ntrap "sleep 0.1; exit 1" HUP INT QUIT TERM\nwhile :; do sleep 0.05; done\n' \
  "$dir" >"$dir/bin/make"
printf '#!/bin/sh\necho $$ >>"%s/building"\n"%s/bin/make"\n' "$dir" "$dir" >"$dir/bin/cmake"
chmod +x "$dir/bin/make"
# The state of process $1 (R, S, T, Z, ...), empty once it is gone.
state() {
  sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null
}
# The processes of the build that still run.
building() {
  for pid in $(cat "$dir/building" 2>/dev/null); do
    case $(state "$pid") in
      "" | Z) ;;
      *) echo "$pid" ;;
    esac
  done
}
# Waits until the build runs (both its processes): false if it never does.
started() {
  for try in $(seq 100); do
    [ "$(wc -l 2>/dev/null <"$dir/building")" = 2 ] && return 0
    sleep 0.05
  done
  return 1
}
stopped_building() {
  rm -f "$dir/building"
  PATH="$dir/bin:$PATH" timeout "$@" 0.5 ../tree/scripts/render-bank built >/dev/null 2>&1
  left=$(building)
  if ! [ -s "$dir/building" ]; then
    echo "timeout $*: the script was stopped before it built"
    failed=1
  elif [ -n "$left" ]; then
    echo "timeout $* while building: the script returned while $(echo $left | wc -w) processes of its build ran on"
    failed=1
    kill -9 $left 2>/dev/null
  fi
}
stopped_building --foreground
stopped_building
stopped_building -k 1
[ -z "$interrupts" ] || stopped_building -s INT

# A stop (as Ctrl-Z sends) stops the build with the script, and it goes on
# with it.
rm -f "$dir/building"
PATH="$dir/bin:$PATH" ../tree/scripts/render-bank built >/dev/null 2>&1 &
script=$!
if started; then
  make=$(tail -n 1 "$dir/building")
  kill -TSTP "$script"
  sleep 0.2
  states=$(state "$make")
  kill -CONT "$script"
  sleep 0.2
  states="$states$(state "$make")"
  if [ "$states" != TS ] && [ "$states" != TR ]; then
    echo "a stop and a go on of the script while it builds: its build went from state ${states%?} to ${states#?}," \
      "expected stopped (T), then running"
    failed=1
  fi
else
  echo "the script never started its build"
  failed=1
fi
kill "$script"
wait "$script" 2>/dev/null
left=$(building)
if [ -n "$left" ]; then
  echo "kill while building: the script returned while $(echo $left | wc -w) processes of its build ran on"
  failed=1
  kill -9 $left 2>/dev/null
fi
# Ended at random moments of its build, steps starting included: by a signal
# to its whole process group (timeout's, or kill's as a CI system cancelling
# the job sends it, SIGKILL too) or to the script alone (timeout
# --foreground's). Once the command that sent a group kill has returned, or
# the script has returned from any other signal, nothing of the run runs,
# the build was not waited out, nothing was made and the exit status is not
# 0. Here a step starts slowly, as on a busy machine: env, which starts each
# step, takes a moment before it resets the signals a background job
# ignores; the build itself runs for 3 s unless a signal ends it. Each
# round's processes carry its name in their environment, and say by it
# what they did.
real_env=$(command -v env)
mkdir -p "$dir/slow"
printf '#!/bin/sh\ncase $1 in --default-signal=*) sleep 0.02 ;; esac\nexec "%s" "$@"\n' "$real_env" >"$dir/slow/env"
printf '#!/bin/sh\n[ "$1" != --build ] || exec make\n' >"$dir/bin/cmake"
printf '#!/bin/sh\ntrap "sleep 0.1; exit 1" HUP INT QUIT TERM\nfor i in $(seq 60); do sleep 0.05; done\n%s\n' \
  'touch "$THUDROKKA_CHECK_ROUND.waited-out"' >"$dir/bin/make"
printf '#!/bin/sh\ntouch "$THUDROKKA_CHECK_ROUND.hosted"\n' >"$dir/tree/build/release/tools/thudrokka/thudrokka"
chmod +x "$dir/slow/env"
# The processes of round $1 that still run: those that carry its name and
# have neither ended nor been sent SIGKILL.
round_runs() {
  for environ in $("$real_env" -u THUDROKKA_CHECK_ROUND grep -lsxzF "THUDROKKA_CHECK_ROUND=$1" \
    /proc/[0-9]*/environ); do
    pending=$(sed -n 's/^\(SigPnd\|ShdPnd\):[[:space:]]*[0-9a-f]*\([0-9a-f]\{4\}\)$/\2/p' "${environ%environ}status" \
      2>/dev/null)
    killed=false
    for mask in $pending; do
      [ $((0x$mask & 0x100)) -eq 0 ] || killed=true
    done
    $killed || echo "${environ#/proc/}" | cut -d/ -f1
  done
}
# The script in round $round, as a terminal starts it, with interrupt
# taken: the arguments start it.
start_round() {
  "$real_env" --default-signal=INT THUDROKKA_CHECK_ROUND="$round" PATH="$dir/slow:$dir/bin:$PATH" "$@" \
    "$dir/tree/scripts/render-bank" "$round.out" >/dev/null 2>&1
}
# Rounds ended by signal $1, whose exit status is whether all went well.
rounds() {
  signal=$1
  failed=0
  for sender in timeout kill foreground; do
    [ "$signal:$sender" != KILL:foreground ] || continue
    for try in 1 2 3; do
      round="$dir/$signal-$sender-$try"
      ms=$((1 + $(od -An -N2 -tu2 /dev/urandom) % 150))
      delay=0.$(printf %03d "$ms")
      case $sender in
        timeout) start_round timeout -s "$signal" "$delay" ;;
        foreground) start_round timeout --foreground -s "$signal" "$delay" ;;
        kill)
          # In a session of its own, started here so that its number is
          # its group's.
          "$real_env" --default-signal=INT THUDROKKA_CHECK_ROUND="$round" PATH="$dir/slow:$dir/bin:$PATH" \
            setsid "$dir/tree/scripts/render-bank" "$round.out" >/dev/null 2>&1 &
          script=$!
          sleep "$delay"
          # The script's group is there once setsid has made it.
          sent=false
          for attempt in $(seq 100); do
            ! kill -"$signal" -"$script" 2>/dev/null || { sent=true; break; }
            sleep 0.01
          done
          $sent || echo "$signal from kill: the script never had a group of its own"
          $sent || failed=1
          [ "$signal" != KILL ] || left=$(round_runs "$round")
          wait "$script" 2>/dev/null
          ;;
      esac
      status=$?
      [ "$signal:$sender" = KILL:kill ] || left=$(round_runs "$round")
      said="$signal from $sender $delay s in"
      if [ -n "$left" ]; then
        echo "$said: $(echo $left | wc -w) processes of the run ran on once it had returned"
        failed=1
        kill -9 $left 2>/dev/null
      fi
      if [ -e "$round.waited-out" ] || [ -e "$round.hosted" ]; then
        echo "$said: the script waited out its build$([ -e "$round.hosted" ] && echo ' and ran its host')"
        failed=1
      fi
      if [ "$status" -eq 0 ] || [ -e "$round.out" ]; then
        echo "$said: exit status $status; made the folder: $([ -e "$round.out" ] && echo yes || echo no)"
        failed=1
      fi
    done
  done
  return $failed
}
# The signals at once, as they are many rounds.
for signal in INT TERM KILL; do
  rounds "$signal" &
  eval "rounds_$signal=\$!"
done
for signal in INT TERM KILL; do
  eval "wait \$rounds_$signal" || failed=1
done
exit $failed
