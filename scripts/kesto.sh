# Sourced by scripts/run: kesto's folder in the run home.

# prepare_kesto_home bin home address: the settings of a member, runner@buddy, who saved the
# password and turned the exit question off (made once: kesto keeps what it saves there between
# runs), the member's list holding Ann, and a password made for this run in the home's secret
# store, never on a command line. kesto then signs on by itself to the server at address.
prepare_kesto_home() {
    local bin=$1 home=$2 address=$3 buddy=runner@buddy password
    mkdir -p "$home/kesto"
    chmod 0700 "$home/kesto"
    if [[ ! -f $home/kesto/kesto.ini ]]; then
        (
            umask 077
            printf '[SignOn]\nLastName=%s\nCommunity=%s\n[Settings]\nShowSignOn=0\n[Users]\n%s=runner.dat\n[Persons]\n%s=runner.txt\n' \
                "$buddy" "$address" "$buddy" "$buddy" >"$home/kesto/kesto.ini"
            printf '[Settings]\nshowExitDlg=0\n' >"$home/kesto/runner.txt"
        )
    fi
    if [[ ! -f $home/kesto/runner.dat ]]; then
        printf '0\n[List]\nG Buddies O\nB Ann ann@buddy\n' >"$home/kesto/runner.dat"
    fi
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s' "$password" | ZX_HOME=$home "$bin/zxsecret" set "kesto/$buddy/Password"
}
