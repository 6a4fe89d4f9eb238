#!/bin/sh
# tests/install/check_package.sh PACKAGE.deb
# Lists the Debian package's control data and contents, and checks that it
# holds the three programs, their manual pages and the 22 treasure types,
# and that its treasure looks for them where the package puts them.
set -eu
deb="$1"
[ -f "$deb" ] || { echo "package: no file $deb" >&2; exit 1; }

echo "package: $deb"
dpkg-deb --info "$deb"
echo "package: contents"
dpkg-deb --contents "$deb"

listing="$(dpkg-deb --contents "$deb" | awk '{ print $1, $NF }')"
faults=0
expect() {  # expect MODE-PATTERN PATH
    if ! printf '%s\n' "$listing" | grep -q "^$1 \./$2\$"; then
        echo "package: no $2 (mode $1)" >&2
        faults=$((faults + 1))
    fi
}
expect '-rwxr-xr-x' usr/bin/treasure
expect '-rwxr-xr-x' usr/bin/trmake
expect '-rwxr-xr-x' usr/bin/trledger
expect '-rw-r--r--' usr/share/man/man6/treasure.6
expect '-rw-r--r--' usr/share/man/man6/trmake.6
expect '-rw-r--r--' usr/share/man/man1/trledger.1
for letter in a b c d e f g h i j k l m n o p q r s t u v; do
    expect '-rw-r--r--' "usr/share/orvanta-treasure/tr$letter.txt"
done
files="$(printf '%s\n' "$listing" | grep -c '^-' || true)"
if [ "$files" -ne 28 ]; then
    echo "package: $files files, not the 28 expected" >&2
    faults=$((faults + 1))
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = orvanta-treasure ] || { echo "package: named $(field Package)" >&2; faults=$((faults + 1)); }
for library in libc6 libsqlite3-0; do
    case "$(field Depends)" in
        *$library*) ;;
        *) echo "package: Depends lacks $library: $(field Depends)" >&2; faults=$((faults + 1)) ;;
    esac
done

# The packaged treasure looks for the treasure types first where the package
# puts them: started in an empty folder with no data folders of the desktop
# (a relative entry counts as none), it names the folders it searched.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked/root"
mkdir "$unpacked/empty"
said="$(cd "$unpacked/empty" && XDG_DATA_DIRS=relative TREASURE_CAMPAIGN= "$unpacked/root/usr/bin/treasure" --roll a 2>&1 >/dev/null)"
wanted="treasure: no treasure-type file tra.txt was found for type A (looked in the current directory, /usr/share/orvanta-treasure)"
if [ "$said" != "$wanted" ]; then
    echo "package: the packaged treasure does not look in /usr/share/orvanta-treasure first: $said" >&2
    faults=$((faults + 1))
fi

[ "$faults" -eq 0 ] || exit 1
echo "package: $(field Package) $(field Version) ($(field Architecture)): 28 files as expected"
