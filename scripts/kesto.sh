# Sourced by scripts/run: kesto's folder in a run home.

# prepare_kesto_home bin home address [member [buddy...]]: the settings of the member (Runner@buddy
# unless named), who saved the password and turned the exit question off (made once: kesto keeps
# what it saves there between runs; a member name kept in another letter case is written as the
# member writes it, which is how kesto shows the member's own lines), the member's list holding
# each buddy, given as "Name member" (Ann and the room's member Mira unless given; one missing from
# a list kept from an earlier run joins its first group; the member name stored in lower case, as
# kesto's own Add stores it), and a password made for this run in the home's secret store, never
# on a command line. kesto then signs on by itself to the server at address.
prepare_kesto_home() {
    local bin=$1 home=$2 address=$3 buddy=${4:-Runner@buddy} password entry member kept
    local buddies=("${@:5}")
    local file=${buddy%%@*}
    file=${file,,}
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
    kept=$(sed -n 's/^LastName=//p' "$home/kesto/kesto.ini" | head -n 1)
    if [[ $kept != "$buddy" && ${kept,,} == "${buddy,,}" ]]; then
        (
            umask 077
            ini_set "$home/kesto/kesto.ini" SignOn LastName "$buddy"
        )
    fi
    if [[ ! -f $home/kesto/$file.dat ]]; then
        printf '0\n[List]\nG Buddies O\n' >"$home/kesto/$file.dat"
        for entry in "${buddies[@]}"; do
            member=${entry##* }
            printf 'B %s %s\n' "${entry% *}" "${member,,}" >>"$home/kesto/$file.dat"
        done
    fi
    for entry in "${buddies[@]}"; do
        member=${entry##* }
        member=${member,,}
        if ! grep -qi "^B .* $member\$" "$home/kesto/$file.dat"; then
            sed -i "0,/^G /{/^G /a B ${entry% *} $member
}" "$home/kesto/$file.dat"
        fi
    done
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    # kesto keeps the password under the member name in lower case, however it is written.
    printf '%s' "$password" | ZX_HOME=$home "$bin/zxsecret" set "kesto/${buddy,,}/Password"
}
