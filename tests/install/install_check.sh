#!/bin/sh
# Installs the built game under a fresh prefix, moves the prefix (the game must find its data
# from where its program is), starts the installed programs and validates the desktop files.
# Exit 77 (skipped) when a validator is not installed.
set -eu
build=$(cd "$1" && pwd)
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (Debian: desktop-file-utils, appstream)"
        exit 77
    fi
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessel-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/prefix"
prefix=$scratch/prefix
fail() { echo "FAILED: $*"; exit 1; }

for file in bin/tessel bin/tessel-gen share/tessel/Scenes/Main.json \
    share/applications/tessel.desktop share/metainfo/tessel.metainfo.xml \
    share/man/man6/tessel.6.gz share/man/man6/tessel-gen.6.gz; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
for size in 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tessel.png
    [ -s "$icon" ] || fail "no ${size}px icon"
    # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dims" = "$expected" ] || fail "the ${size}px icon is ($dims)"
done

# Run from elsewhere with an empty data folder: nothing may come from the build tree.
cd "$scratch"
mkdir data
SDL_AUDIODRIVER=dummy "$prefix/bin/tessel" --headless --frames 100 --data-dir "$scratch/data" \
    || fail "the installed tessel did not run"
id=$("$prefix/bin/tessel-gen" --id-only --seed 1) || fail "the installed tessel-gen did not run"
[ "$id" = "0200000001975245261125" ] || fail "tessel-gen --id-only --seed 1 printed '$id'"

desktop-file-validate "$prefix/share/applications/tessel.desktop" || fail "desktop file"
appstreamcli validate --no-net "$prefix/share/metainfo/tessel.metainfo.xml" || fail "metainfo"
if command -v man >/dev/null 2>&1; then
    for page in tessel tessel-gen; do
        warnings=$(man --warnings -l "$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page.6: $warnings"
    done
fi
[ -s "$prefix/share/doc/tessel/copyright" ] || fail "no copyright file"

# The Debian package: the programs where Debian puts games, the copyright file in the
# machine-readable format, the change log of this version, and nothing lintian calls an error.
if command -v cpack >/dev/null 2>&1 && command -v dpkg-deb >/dev/null 2>&1; then
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >/dev/null \
        || fail "cpack could not make the package"
    deb=$(ls "$scratch"/package/tessel_*.deb)
    dpkg-deb -x "$deb" "$scratch/root"
    root=$scratch/root
    for file in usr/games/tessel usr/games/tessel-gen usr/share/doc/tessel/copyright \
        usr/share/doc/tessel/changelog.gz usr/share/tessel/Scenes/Main.json; do
        [ -e "$root/$file" ] || fail "the package has no $file"
    done
    [ ! -e "$root/usr/bin" ] || fail "the package has programs in /usr/bin: $(ls "$root/usr/bin")"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
    head -1 "$root/usr/share/doc/tessel/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    grep -q '^License: ' "$root/usr/share/doc/tessel/copyright" || fail "the copyright names no licence"
    logged=$(gzip -dc "$root/usr/share/doc/tessel/changelog.gz" | head -1 | sed -n 's/^tessel (\([^)]*\)).*/\1/p')
    [ "$logged" = "$(dpkg-deb -f "$deb" Version)" ] ||
        fail "the change log's latest version '$logged' is not the package's"
    # The packaged game finds its data from /usr/games, as it would once installed.
    SDL_AUDIODRIVER=dummy "$root/usr/games/tessel" --headless --frames 30 \
        --data-dir "$scratch/data" || fail "the packaged tessel did not run"
    if command -v lintian >/dev/null 2>&1; then
        report=$(lintian "$deb" 2>&1 || true)
        errors=$(printf '%s\n' "$report" | grep '^E: ' || true)
        [ -z "$errors" ] || fail "lintian reports errors:
$errors"
    else
        echo "note: lintian is not installed (Debian: lintian); the package was not checked by it"
    fi
else
    echo "note: cpack or dpkg-deb is missing; the package was not made"
fi
echo "installed and ran from $prefix"
