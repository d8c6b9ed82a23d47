# Sourced by scripts/run and bench/program/run: the loopback room they both set up for kivrooms.
# - zxtestserver with the place model on an address other than 127.0.0.1 (the client turns exactly
#   "127.0.0.1" and "localhost" into the edition's default server), on a free port, with sign-on
#   value 1009 empty so that the client signs on at once instead of opening a sign-on page, and
#   with names-display value 1019 off: its members sign on as guests, who have no identity names,
#   so the room shows everyone by nickname;
# - a home (ZX_HOME) whose settings name that server and a nickname, whose TMBLDEBUG.INI gives the
#   server's port in place of 1533, and which holds the room files.

# ini_set file section key value: sets one key of an INI file, keeping everything else in it (the
# settings the client saved on an earlier run stay).
ini_set() {
    local file=$1 section=$2 key=$3 value=$4
    touch "$file"
    awk -v section="$section" -v key="$key" -v value="$value" '
        function flush() { if (inside && !done) { print key "=" value; done = 1 } }
        /^[ \t]*\[/ {
            flush()
            name = $0
            sub(/^[ \t]*\[/, "", name)
            sub(/\].*$/, "", name)
            inside = tolower(name) == tolower(section)
            print
            next
        }
        inside && !done {
            k = $0
            sub(/[ \t]*=.*$/, "", k)
            sub(/^[ \t]*/, "", k)
            if (index($0, "=") && tolower(k) == tolower(key)) { print key "=" value; done = 1; next }
        }
        { print }
        END {
            flush()
            if (!done) print "[" section "]\n" key "=" value
        }' "$file" >"$file.new"
    mv "$file.new" "$file"
}

# stop_pids pid...: asks all still running to end at once (SIGTERM, which the suite's programs take
# as their own Exit), gives them 8 s together, then kills what is left, and reaps them.
stop_pids() {
    local pid left
    for pid in "$@"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for _ in $(seq 80); do
        left=0
        for pid in "$@"; do
            if kill -0 "$pid" 2>/dev/null; then
                left=1
            fi
        done
        ((left)) || break
        sleep 0.1
    done
    for pid in "$@"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# start_room_server bin home address [scene [directory [KEY=VALUE ...]]]: starts zxtestserver
# (every frame into home/server.hex, its place model set up by the scene file when one is given,
# sign-on value 1002 naming the directory page when one is given, with value 1022 picking it for
# the Directory command, and the further sign-on values given) and waits until it listens; sets
# room_server (its pid) and room_port. The server ends at once on an error, which is then on
# standard error.
start_room_server() {
    local bin=$1 home=$2 address=$3 scene=${4:-} directory=${5:-} line value
    local values=()
    for value in "${@:6}"; do
        values+=(--value "$value")
    done
    # Emptied here, not by the redirection in the background: the last run's port must not be read.
    : >"$home/server.out"
    "$bin/zxtestserver" --address "$address" --port 0 --value 1009= --value 1019=0 \
        ${directory:+--value "1002=$directory" --value 1022=1} "${values[@]}" \
        --hex-log "$home/server.hex" ${scene:+--scene "$scene"} >"$home/server.out" 2>"$home/server.err" &
    room_server=$!
    room_port=
    for _ in $(seq 100); do
        line=$(head -n 1 "$home/server.out" 2>/dev/null || true)
        if [[ $line =~ ^zxtestserver:\ listening\ on\ $address:([0-9]+)$ ]]; then
            room_port=${BASH_REMATCH[1]}
            return 0
        fi
        kill -0 "$room_server" 2>/dev/null || break
        sleep 0.1
    done
    echo "zxtestserver did not start:" >&2
    cat "$home/server.err" >&2
    return 1
}

# prepare_room_home bin home address port nickname: the room files and the settings that send the
# client to the server as nickname.
prepare_room_home() {
    local bin=$1 home=$2 address=$3 port=$4 nickname=$5
    mkdir -p "$home"
    "$bin/zxroomassets" home "$home"
    # The settings file is the program's file name with ".ini", in the home folder.
    ini_set "$home/kivrooms.ini" Community HomeServer "$address"
    ini_set "$home/kivrooms.ini" "Identity-$address" NickName "$nickname"
    ini_set "$home/TMBLDEBUG.INI" Debug ZXS_PORT_NUM "$port"
}

# run_rendezvous home: sets rendezvous to the folder where the programs of a run home meet (their
# windows found, hand-overs, DDE): home/runtime, made private, so that programs of another run or
# the user's own never take them for theirs. A socket's path there must fit the platform's 108
# bytes: from a deeper home the folder is a private one in the temporary folder instead.
run_rendezvous() {
    local home=$1
    rendezvous=$home/runtime
    # "/" + a process id of up to 7 digits + ".sock", and the terminating byte.
    if ((${#rendezvous} + 14 > 108)); then
        rendezvous=$(mktemp -d "${TMPDIR:-/tmp}/zx-run-XXXXXX")
        echo "scripts/run: $home/runtime is too deep for the programs' sockets; they meet in $rendezvous"
    fi
    mkdir -p "$rendezvous"
    chmod 0700 "$rendezvous"
}
