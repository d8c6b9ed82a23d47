# Sourced by scripts/run: kesto's folder in a run home.

# prepare_kesto_home bin home address [member [buddy...]]: the settings of the member (runner@buddy
# unless named), who saved the password and turned the exit question off (made once: kesto keeps
# what it saves there between runs), the member's list holding each buddy, given as "Name member"
# (Ann and the room's member Mira unless given; one missing from a list kept from an earlier run
# joins its first group), and a password made for this run in the home's secret store, never on a
# command line. kesto then signs on by itself to the server at address.
prepare_kesto_home() {
    local bin=$1 home=$2 address=$3 buddy=${4:-runner@buddy} password entry
    local buddies=("${@:5}")
    local file=${buddy%%@*}
    if ((${#buddies[@]} == 0)); then
        buddies=("Ann ann@buddy" "Mira mira")
    fi
    mkdir -p "$home/kesto"
    chmod 0700 "$home/kesto"
    if [[ ! -f $home/kesto/kesto.ini ]]; then
        (
            umask 077
            printf '[SignOn]\nLastName=%s\nCommunity=%s\n[Settings]\nShowSignOn=0\n[Users]\n%s=%s.dat\n[Persons]\n%s=%s.txt\n' \
                "$buddy" "$address" "$buddy" "$file" "$buddy" "$file" >"$home/kesto/kesto.ini"
            printf '[Settings]\nshowExitDlg=0\n' >"$home/kesto/$file.txt"
        )
    fi
    if [[ ! -f $home/kesto/$file.dat ]]; then
        printf '0\n[List]\nG Buddies O\n' >"$home/kesto/$file.dat"
        printf 'B %s\n' "${buddies[@]}" >>"$home/kesto/$file.dat"
    fi
    for entry in "${buddies[@]}"; do
        if ! grep -q "^B .* ${entry##* }\$" "$home/kesto/$file.dat"; then
            sed -i "0,/^G /{/^G /a B $entry
}" "$home/kesto/$file.dat"
        fi
    done
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s' "$password" | ZX_HOME=$home "$bin/zxsecret" set "kesto/$buddy/Password"
}
