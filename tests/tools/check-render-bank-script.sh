#!/bin/sh
# check-render-bank-script.sh SCRIPT TOOL CONTAINER [--script-as USER | --as USER]
# scripts/render-bank in a tree of its own whose set-up and build steps are
# stand-ins and whose host is the one built, run in CONTAINER, a stand-in
# for a container that grants no privilege and refuses namespaces, as
# whoever runs this, with the script run as USER (--script-as), or with
# every check run as USER (--as), as the tests run by an ordinary user run:
# a request the host refuses leaves no folder behind, help and a request
# whose form is wrong (an unknown or ambiguous option, a missing value, no
# OUTDIR, an empty one, two) build and make nothing, wherever the option
# stands, a relative OUTDIR is the caller's, before or after the options,
# two runs at once that each build the host again both render, and so do a
# run and the tests' command at once, the host is named thudrokka while it
# renders, a run under nohup renders through a hang-up to its whole job at
# any step, and a run that a signal ends, to the script alone or to its
# whole job, whenever it comes, has left only finished files and nothing of
# it running by the time the script returns, SIGKILL ending all of it
# straight away; keys typed at a terminal stop it, go on with it and end
# it. The script also runs, and is signalled, as the first process of a
# process namespace where this can make one. A run that fails at once is
# never waited for.
# THUDROKKA_CHECK_ROUNDS sets how many rounds each random case takes (3 if
# unset).
set -u
script=$1
tool=$2
container=$3
how=${4-}
user=${5-}
rounds=${THUDROKKA_CHECK_ROUNDS:-3}
if [ -n "$how" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: only root can run the script or these checks as another user"
    exit 77
  fi
  if ! setpriv --reuid="$user" --regid="$user" --clear-groups true 2>/dev/null; then
    echo "skipped: cannot become user $user here"
    exit 77
  fi
fi
if [ "$how" = --as ]; then
  # From copies that the user owns, in a folder of theirs: the checkout and
  # the build may lie where only root can read.
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  cp "$0" "$home/check"
  cp "$script" "$home/render-bank"
  cp "${script%/*}/test" "$home/test"
  cp "$tool" "$home/thudrokka"
  cp "$container" "$home/container"
  chown -R "$user" "$home"
  chmod 755 "$home"
  cd "$home"
  HOME=$home TMPDIR=$home setpriv --reuid="$user" --regid="$user" --clear-groups \
    sh check "$home/render-bank" "$home/thudrokka" "$home/container"
  exit
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/tree/scripts" "$dir/tree/build/release/tools/thudrokka" "$dir/bin" "$dir/work"
cp "$script" "$dir/tree/scripts/render-bank"
cp "${script%/*}/test" "$dir/tree/scripts/test"
cp "$tool" "$dir/thudrokka"
printf '#!/bin/sh\ntouch "%s/built"\n' "$dir" >"$dir/tree/scripts/install-deps"
printf '#!/bin/sh\ntouch "%s/built"\n' "$dir" >"$dir/bin/cmake"
host="$dir/tree/build/release/tools/thudrokka/thudrokka"
ln -s "$dir/thudrokka" "$host"
# The script, and the tests' command beside it, as the caller runs them, but
# in the container, as USER if given, whose the tree then is.
as=
[ -z "$user" ] || as="setpriv --reuid=$user --regid=$user --clear-groups"
for command in render-bank test; do
  printf '#!/bin/sh\nexec "%s" %s "%s/tree/scripts/%s" "$@"\n' "$container" "$as" "$dir" "$command" >"$dir/$command"
done
chmod +x "$dir/tree/scripts/install-deps" "$dir/bin/cmake" "$dir/render-bank" "$dir/test"
chmod 755 "$dir"
[ -z "$user" ] || chown -R "$user" "$dir"
failed=0

# A container that cannot run a command fails every run at once: said once.
if ! said=$("$container" true 2>&1); then
  echo "the stand-in container runs nothing: $said"
  exit 1
fi
# Whoever runs it, nothing in it holds CAP_SYS_ADMIN (bit 21).
for mask in $("$container" sed -n 's/^Cap\(Prm\|Eff\):[[:space:]]*//p' /proc/self/status); do
  if [ $((0x$mask & 0x200000)) -ne 0 ]; then
    echo "the stand-in container left CAP_SYS_ADMIN: $mask"
    failed=1
  fi
done
if "$container" unshare --user --map-root-user --pid --fork true 2>/dev/null; then
  echo "the stand-in container let a namespace be made"
  failed=1
fi

cd "$dir/work"

# Each request: the exit status expected, the first line on stderr, and the
# arguments.
check() {
  want=$1
  said=$2
  shift 2
  rm -f "$dir/built"
  PATH="$dir/bin:$PATH" "$dir/render-bank" "$@" >"$dir/out" 2>"$dir/err"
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

PATH="$dir/bin:$PATH" "$dir/render-bank" refused --bits 16 2>/dev/null
status=$?
if [ "$status" -ne 2 ]; then
  echo "refused options: exit status $status, expected 2"
  failed=1
fi
if [ -e refused ]; then
  echo "refused options left the folder 'refused'"
  failed=1
fi
# Says, and counts as failed, unless run $1 ended with status $2 and left
# the 128 files of the bank in folder $3.
rendered() {
  files=$(ls -- "$3" 2>/dev/null | wc -l)
  if [ "$2" -ne 0 ] || [ "$files" -ne 128 ]; then
    echo "$1: exit status $2 and $files files, expected 0 and 128"
    failed=1
  fi
  rm -rf -- "$3"
}
small="--rate 8000 --length 0.01 --tail 0 --jobs 2"
PATH="$dir/bin:$PATH" "$dir/render-bank" --rate 8000 made/bank --length 0.01 --tail=0 --jobs 2
rendered "relative folder" $? made/bank
# After --, an operand that looks like an option.
PATH="$dir/bin:$PATH" "$dir/render-bank" $small -- --bank
rendered "-- then --bank" $? --bank

# The callers that a run may have: nohup, setsid, timeout, make, and a
# process namespace's making, whose first process the script then is.
namespaces=false
unshare --pid --fork --mount-proc true 2>/dev/null && namespaces=true
printf 'bank:\n\t"%s/render-bank" bank %s\n' "$dir" "$small" >"$dir/Makefile"
for caller in nohup setsid timeout make unshare; do
  case $caller in
    timeout) PATH="$dir/bin:$PATH" timeout 600 "$dir/render-bank" bank $small ;;
    make) PATH="$dir/bin:$PATH" make -s -f "$dir/Makefile" ;;
    unshare)
      $namespaces || continue
      PATH="$dir/bin:$PATH" unshare --pid --fork --mount-proc "$dir/render-bank" bank $small
      ;;
    *) PATH="$dir/bin:$PATH" "$caller" "$dir/render-bank" bank $small ;;
  esac >/dev/null 2>&1
  rendered "under $caller" $? bank
done

# Two runs at once from the tree after a change: each build links the host
# again as the linker does, removing the file, then writing a new one for a
# while.
printf '#!/bin/sh\n[ "$1" != --build ] || exec make\n' >"$dir/bin/cmake"
printf '#!/bin/sh\nhost=build/release/tools/thudrokka/thudrokka\nrm -f "$host"\nexec 3>"$host"\nchmod +x "$host"
head -c 100000 "%s" >&3\nsleep 0.3\ntail -c +100001 "%s" >&3\n' "$dir/thudrokka" "$dir/thudrokka" >"$dir/bin/make"
chmod +x "$dir/bin/make"
for copy in a b; do
  PATH="$dir/bin:$PATH" "$dir/render-bank" "$copy" $small >/dev/null 2>"$dir/$copy.err" &
  eval "run_$copy=\$!"
done
for copy in a b; do
  eval "wait \$run_$copy"
  status=$?
  rendered "two runs at once, run $copy (said '$(tail -n 1 "$dir/$copy.err")')" "$status" "$copy"
done

# The tests' command and this one at once from the tree: each configuring
# or building of build/release, which both do, has it to itself.
cat >"$dir/bin/cmake" <<EOF
#!/bin/sh
case "\$*" in *build/release*) ;; *) exit 0 ;; esac
mkdir "$dir/in-release" 2>/dev/null || { echo "cmake \$*: build/release is another's" >&2; exit 1; }
sleep 0.3
rmdir "$dir/in-release"
EOF
printf '#!/bin/sh\n' >"$dir/bin/ctest"
chmod +x "$dir/bin/ctest"
PATH="$dir/bin:$PATH" "$dir/test" >/dev/null 2>"$dir/test.err" &
tests=$!
PATH="$dir/bin:$PATH" "$dir/render-bank" beside $small >/dev/null 2>"$dir/beside.err"
rendered "beside the tests' command (said '$(tail -n 1 "$dir/beside.err")')" $? beside
wait "$tests"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the tests' command beside this one: exit status $status, said '$(tail -n 1 "$dir/test.err")'"
  failed=1
fi
printf '#!/bin/sh\n' >"$dir/bin/cmake"

# Runs are told apart by their process group, which their processes never
# leave and which the kernel shows whatever a process is doing, in the
# midst of starting a program too, or, under nohup, by their session (the
# steps then have a group of their own). Each run is started in the
# background, as a terminal starts a job, so with interrupt and hang-up
# taken, under a command that makes a process group of its own: $! is then
# the command and the group, once the command has made it.
real_env=$(command -v env)
start() {
  "$real_env" --default-signal=INT,HUP PATH="$dir/bin:$PATH" "$@" >/dev/null 2>&1 &
}
# The processes of group $1, or of session $1, that still run: those that
# have neither ended, nor begun to (the kernel's flag for it, 4), nor been
# sent SIGKILL.
running() {
  group=$1
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    set -- ${line##*) }
    [ "$3" = "$group" ] || [ "$4" = "$group" ] || continue
    [ "$1" != Z ] && [ "$1" != X ] && [ $(($7 & 4)) -eq 0 ] || continue
    killed=false
    for mask in $(sed -n 's/^\(SigPnd\|ShdPnd\):[[:space:]]*[0-9a-f]*\([0-9a-f]\{4\}\)$/\2/p' "${stat%stat}status" \
      2>/dev/null); do
      [ $((0x$mask & 0x100)) -eq 0 ] || killed=true
    done
    $killed || echo "${stat#/proc/}" | cut -d/ -f1
  done
}
ended() {
  [ -z "$(running "$1")" ]
}
# Waits for background job $1, whose end by a signal the shell would tell.
reap() {
  wait "$1"
} 2>/dev/null
# Checks "$@" until it holds, for at most a minute: false if it never does.
eventually() {
  for tick in $(seq 1200); do
    ! "$@" || return 0
    sleep 0.05
  done
  return 1
}
state() {
  sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null
}
# The same while process $1, which is to bring it about, has not ended:
# false as soon as it has without.
awaiting() {
  awaited=$1
  shift
  for tick in $(seq 1200); do
    ! "$@" || return 0
    case $(state "$awaited") in
      "" | Z | X)
        "$@"
        return
        ;;
    esac
    sleep 0.05
  done
  return 1
}
# Says, and counts as failed, what of group $2 still runs, then ends it.
ran_on() {
  left=$(running "$2")
  [ -n "$left" ] || return 0
  echo "$1: processes of the run ran on once it had returned:" $(for pid in $left; do
    sed 's/) \(.\) .*/) \1/' "/proc/$pid/stat" 2>/dev/null
  done)
  failed=1
  kill -9 $left 2>/dev/null
}
# Whether timeout, process $1, waits for the command it has started: only
# then does it take its alarm as the command's. Before, Debian 12's timeout
# exits on it, and leaves the command it has just started to run on.
waiting() {
  read -r line 2>/dev/null <"/proc/$1/stat" || return 1
  set -- "$1" ${line##*) }
  [ "$2" = S ] && [ -n "$(cat "/proc/$1/task/$1/children" 2>/dev/null)" ]
}
alarm() {
  awaiting "$1" waiting "$1" && kill -ALRM "$1"
}
# A random number of milliseconds from 0 to $1, as seconds for sleep.
moment() {
  ms=$(($(od -An -N2 -tu2 /dev/urandom) % ($1 + 1)))
  echo "$((ms / 1000)).$(printf %03d $((ms % 1000)))"
}

# A bank long enough that a signal always meets files being written, sent
# once they are. What the script leaves is checked the moment it returns:
# a host still running then, cleaning up or not, could be seen with
# unfinished files or not.
long="--jobs 2 --length 600 --tail 0 --rate 384000"
unfinished() {
  set -- "$1"/.*.thudrokka-unfinished
  [ -e "$1" ]
}
# The names of the processes of group $1 that run, as ps, top and pgrep
# see them.
names() {
  for pid in $(running "$1"); do
    cat "/proc/$pid/comm" 2>/dev/null
  done
}
# Runs ended by the timeout command "$@", given its own alarm (SIGALRM) once
# the host writes, the host named as ever meanwhile; under setsid where it
# signals the script alone, as kill PID does, so that the run has a process
# group of its own all the same.
stopped() {
  for run in 1 2 3; do
    rm -rf stopped
    start "$@" 600 "$dir/render-bank" stopped $long
    group=$!
    awaiting "$group" unfinished stopped || { echo "timeout $*: the host never wrote (run $run)"; failed=1; }
    if ! names "$group" | grep -qx thudrokka; then
      echo "timeout $*: no process is named thudrokka while the host writes (run $run):" $(names "$group")
      failed=1
    fi
    alarm "$group"
    reap "$group"
    if unfinished stopped; then
      echo "timeout $*: the script left an unfinished file (run $run)"
      failed=1
    fi
    ran_on "timeout $* (run $run)" "$group"
  done
  rm -rf stopped
}
stopped setsid timeout --foreground
stopped timeout
stopped timeout -k 5
stopped timeout -s INT

# Ended while it builds, by a build that runs until a signal comes and then
# takes a while to clean up in a process it started, as make does under
# cmake, which ends at once: the script returns once the cleaning up is
# done and nothing of the build runs.
printf '#!/bin/sh\ntrap "sleep 0.1; touch %s/cleaned; exit 1" HUP INT QUIT TERM\ntouch "%s/building"\n%s\n' \
  "$dir" "$dir" 'while :; do sleep 0.05; done' >"$dir/bin/make"
printf '#!/bin/sh\n"%s/bin/make"\n' "$dir" >"$dir/bin/cmake"
chmod +x "$dir/bin/make"
stopped_building() {
  rm -f "$dir/building" "$dir/cleaned"
  start "$@" 600 "$dir/render-bank" built
  group=$!
  awaiting "$group" test -e "$dir/building" || { echo "timeout $*: the build never started"; failed=1; }
  alarm "$group"
  reap "$group"
  status=$?
  if [ "$status" -eq 0 ] || ! [ -e "$dir/cleaned" ]; then
    echo "timeout $* while building: exit status $status;" \
      "the build cleaned up: $([ -e "$dir/cleaned" ] && echo yes || echo no)"
    failed=1
  fi
  ran_on "timeout $* while building" "$group"
}
stopped_building setsid timeout --foreground
stopped_building timeout
stopped_building timeout -k 10
stopped_building timeout -s INT

# A hang-up to the whole job of a run under nohup, as the shell sends one at
# logout, at each of its steps, which take a while with the hang-up at its
# default, as cmake starts make and the linker: the run renders all the same.
cat >"$dir/bin/step" <<'EOF'
#!/bin/sh
exec env --default-signal=HUP sh -c 'touch "$0"; sleep 0.5' "$THUDROKKA_CHECK_ROUND.$1"
EOF
printf '#!/bin/sh\nexec "%s/bin/step" set-up\n' "$dir" >"$dir/tree/scripts/install-deps"
printf '#!/bin/sh\n[ "$1" = --build ] || exec "%s/bin/step" configure\nexec "%s/bin/step" build\n' "$dir" "$dir" \
  >"$dir/bin/cmake"
chmod +x "$dir/bin/step"
export THUDROKKA_CHECK_ROUND="$dir/hang-up"
for step in set-up configure build render; do
  start setsid nohup "$dir/render-bank" hung-up $small
  group=$!
  marker="$THUDROKKA_CHECK_ROUND.$step"
  [ "$step" != render ] || marker=hung-up
  awaiting "$group" test -e "$marker" && kill -HUP -"$group"
  reap "$group"
  rendered "a hang-up under nohup during its $step step" $? hung-up
  ran_on "a hang-up under nohup during its $step step" "$group"
  rm -f "$THUDROKKA_CHECK_ROUND".*
done

# Ended at random moments, steps starting included: by a signal to its
# whole process group (timeout's, or kill's as a CI system cancelling the
# job sends it, under nohup too) or to the script alone (timeout
# --foreground's), SIGKILL too, and to the script as the first process of a
# process namespace, alone or as the kernel ends the namespace. Once the
# script has returned from any signal but SIGKILL, nothing of the run runs;
# SIGKILL, which the kernel carries out, ends all of it straight away. The
# build was not waited out, nothing was made and the exit status is not 0.
# The set-up step leaves a process running, as a service that a package
# starts may. The build step is one process that runs program after
# program, each starting another before it gives way to the next, for a few
# seconds unless a signal ends it; the moment is counted from the start of
# the script or, every other round, of that step. The first process of a
# namespace sees only the signals it takes, so there the moment is counted
# from the first step at the earliest.
printf '#!/bin/sh\ntouch "$THUDROKKA_CHECK_ROUND.started"\nsleep 60 &\n' >"$dir/tree/scripts/install-deps"
printf '#!/bin/sh\n[ "$1" != --build ] || exec make\n' >"$dir/bin/cmake"
cat >"$dir/bin/make" <<'EOF'
#!/bin/sh
link=${1:-0}
[ "$link" -ne 0 ] || touch "$THUDROKKA_CHECK_ROUND.stepping"
[ "$link" -lt "${THUDROKKA_CHECK_LINKS:-1000}" ] || exec touch "$THUDROKKA_CHECK_ROUND.waited-out"
/bin/true
exec "$0" $((link + 1))
EOF
rm "$host"
printf '#!/bin/sh\ntouch "$THUDROKKA_CHECK_ROUND.hosted"\n' >"$host"
chmod +x "$host"
senders="timeout kill nohup foreground"
if $namespaces; then
  senders="$senders first"
else
  echo "skipped the runs as the first process of a process namespace: none can be made here"
fi
# The first process of the namespace that unshare, process $1, makes.
first() {
  first=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
  [ -n "$first" ]
}
# Rounds ended by signal $1, whose exit status is whether all went well.
rounds() {
  signal=$1
  failed=0
  for sender in $senders; do
    for try in $(seq "$rounds"); do
      round="$dir/$signal-$sender-$try"
      export THUDROKKA_CHECK_ROUND="$round"
      case $sender in
        timeout) start timeout -s "$signal" 600 "$dir/render-bank" "$round.out" ;;
        foreground) start setsid timeout --foreground -s "$signal" 600 "$dir/render-bank" "$round.out" ;;
        kill) start setsid "$dir/render-bank" "$round.out" ;;
        nohup) start setsid nohup "$dir/render-bank" "$round.out" ;;
        first) start setsid unshare --pid --fork --mount-proc "$dir/render-bank" "$round.out" ;;
      esac
      group=$!
      from=start
      if [ "$sender" = first ] && [ $((try % 2)) -eq 1 ]; then
        from="its first step's start"
        if ! awaiting "$group" test -e "$round.started"; then
          echo "$signal from $sender: the first step never started"
          failed=1
        fi
      elif [ $((try % 2)) -eq 0 ]; then
        from="its build step's start"
        if ! awaiting "$group" test -e "$round.stepping"; then
          echo "$signal from $sender: the step never started"
          failed=1
        fi
      fi
      delay=$(moment 150)
      sleep "$delay"
      said="$signal from $sender $delay s from $from"
      case $sender in
        kill | nohup) awaiting "$group" kill -0 -"$group" 2>/dev/null && kill -"$signal" -"$group" ;;
        first) awaiting "$group" first "$group" && kill -"$signal" "$first" ;;
        *) alarm "$group" ;;
      esac
      reap "$group"
      status=$?
      [ "$signal" = KILL ] || ran_on "$said" "$group"
      if ! eventually ended "$group"; then
        echo "$said: the run never ended"
        failed=1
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

# Keys typed at a terminal, an interactive shell in a pseudo-terminal that
# script(1) makes, at random moments of the same build, here run for as
# long as it takes: Ctrl-Z gives the prompt back at once with the shell
# saying the job stopped, and every process of it stopped; fg goes on with
# it, again and again; then Ctrl-C, or bg and kill %1, ends it, and nothing
# of it runs once the shell has its status. The last round runs under nohup,
# whose steps have a process group of their own.
mkfifo "$dir/keys"
"$real_env" --default-signal THUDROKKA_CHECK_LINKS=1000000 THUDROKKA_CHECK_PROMPTS="$dir/prompts" \
  PATH="$dir/bin:$PATH" PROMPT_COMMAND='echo "$? $$" >>"$THUDROKKA_CHECK_PROMPTS"' \
  script -qfc 'bash --norc --noprofile -i' /dev/null <"$dir/keys" >"$dir/screen" 2>&1 &
terminal=$!
exec 7>"$dir/keys"
prompted() {
  [ "$(cat "$dir/prompts" 2>/dev/null | wc -l)" -ge "$1" ]
}
# Waits for prompt $1 of the shell; its status is then in $prompted.
prompt() {
  awaiting "$terminal" prompted "$1" || return 1
  prompted=$(sed -n "$1s/ .*//p" "$dir/prompts")
}
prompts=1
prompt 1 || { echo "the terminal's shell never gave a prompt"; failed=1; }
shell=$(sed -n '1s/.* //p' "$dir/prompts" 2>/dev/null)
# The processes of the shell's session but the shell that have not ended.
job() {
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    set -- ${line##*) }
    pid=${stat#/proc/}
    pid=${pid%/stat}
    [ "$4" != "$shell" ] || [ "$pid" = "$shell" ] || [ "$1" = Z ] || echo "$pid"
  done
}
# Whether the job has the terminal: keys typed while the shell has it are
# the shell's, which ignores them.
foreground() {
  read -r line <"/proc/$shell/stat"
  set -- ${line##*) }
  [ "$6" != "$shell" ]
}
# The processes of the job that run while it is stopped: those neither
# stopped nor held in the kernel by a child that is (as one starting a
# program is until the child runs it).
unstopped() {
  for pid in $(job); do
    case $(state "$pid") in
      T | "") continue ;;
      D)
        for child in $(cat "/proc/$pid/task/$pid/children" 2>/dev/null); do
          [ "$(state "$child")" != T ] || continue 2
        done
        ;;
    esac
    echo "$pid $(state "$pid")"
  done
}
all_stopped() {
  [ -z "$(unstopped)" ]
}
# Types keys $1, then waits for the next prompt and checks its status is $2
# (a pattern: a job stopped by Ctrl-Z or by SIGSTOP is stopped either way).
typed() {
  printf "$1" >&7
  prompts=$((prompts + 1))
  if ! prompt "$prompts"; then
    echo "terminal round $try: no prompt came back after $said"
    failed=1
    return 1
  fi
  case $prompted in
    $2) ;;
    *)
      echo "terminal round $try: status $prompted after $said, expected $2"
      failed=1
      ;;
  esac
}
# Whether the run typed has reached its marker, or has ended first.
begun_or_ended() {
  [ -e "$round.$marker" ] || prompted $((prompts + 1))
}
for try in $(seq $((rounds + 1))); do
  round="$dir/terminal-$try"
  said="typing the command"
  under=
  [ "$try" -le "$rounds" ] || under="nohup "
  printf 'THUDROKKA_CHECK_ROUND=%s %s%s/render-bank %s.out\n' "$round" "$under" "$dir" "$round" >&7
  # The moment is counted from its first step or its build step.
  from="began its first step"
  marker=started
  [ $((try % 4)) -lt 2 ] || { from="began its build step"; marker=stepping; }
  awaiting "$terminal" begun_or_ended
  if ! [ -e "$round.$marker" ]; then
    echo "terminal round $try: the run never $from"
    failed=1
    break
  fi
  for stop in 1 2 3; do
    delay=$(moment 200)
    sleep "$delay"
    said="Ctrl-Z $stop, $delay s after the run $from"
    from="went on"
    typed '\032' '14[78]' || break
    if ! eventually all_stopped; then
      echo "terminal round $try: after $said, processes of the job ran on:" $(unstopped)
      failed=1
    fi
    said="fg after Ctrl-Z $stop"
    printf 'fg\n' >&7
    eventually foreground || { echo "terminal round $try: the job never went on after $said"; failed=1; }
  done
  delay=$(moment 200)
  sleep "$delay"
  if [ $((try % 2)) -eq 1 ]; then
    said="Ctrl-C $delay s after fg"
    typed '\003' 130
  else
    said="Ctrl-Z, bg and kill %1, $delay s after fg"
    typed '\032' '14[78]' && typed 'bg\n' 0 && typed 'kill %%1; wait %%1\n' 143
  fi
  left=$(job)
  if [ -n "$left" ]; then
    echo "terminal round $try: after $said, $(echo $left | wc -w) processes of the job ran on"
    failed=1
    kill -9 $left 2>/dev/null
  fi
  if [ -e "$round.out" ] || [ -e "$round.hosted" ]; then
    echo "terminal round $try: the run made its folder or ran its host"
    failed=1
  fi
done
kill -9 $(job) 2>/dev/null
printf 'exit\n' >&7
exec 7>&-
reap "$terminal"
exit $failed
