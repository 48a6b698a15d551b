#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed binary headless from another
# working directory: with its own content, with --content naming a copy, and moved elsewhere.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
for f in bin/quellorbits share/quellorbits/Assets share/applications/quellorbits.desktop \
         share/icons/hicolor/scalable/apps/quellorbits.svg share/icons/hicolor/48x48/apps/quellorbits.png \
         share/icons/hicolor/256x256/apps/quellorbits.png; do
  [ -e "$work/prefix/$f" ] || fail "$f was not installed"
done

[ "$("$work/prefix/bin/quellorbits" --version)" = "quellorbits $version" ] || fail "--version does not print quellorbits $version"

# play BINARY SAVE_DIR [ARGS...]: a headless start that must reach the hall and print a saved record.
play() {
  local bin=$1 save=$2
  shift 2
  (cd / && "$bin" --headless --frames 600 --seed 1 --save-dir "$save" "$@") > "$work/out.txt" 2> "$work/err.txt" ||
    { cat "$work/err.txt" >&2; fail "$bin $* exited non-zero"; }
  grep -q '^{"save":{.*},"saved":true}$' "$work/out.txt" || { cat "$work/out.txt" >&2; fail "$bin $* printed no saved record"; }
}

play "$work/prefix/bin/quellorbits" "$work/save1"
cp -r "$work/prefix/share/quellorbits" "$work/content-copy"
play "$work/prefix/bin/quellorbits" "$work/save2" --content "$work/content-copy"
mv "$work/prefix" "$work/moved"
play "$work/moved/bin/quellorbits" "$work/save3"

# The folder in use is the one that serves every asset: with the hall's and the battle's templates
# emptied a first start cannot show them, whether the folder is the installed one or one
# --content names.
refuses() {
  local what=$1
  shift
  set +e
  (cd / && "$@" --headless --frames 600 --seed 1 --save-dir "$work/save-$RANDOM") > /dev/null 2>&1
  local status=$?
  set -e
  [ "$status" -ne 0 ] || fail "$what: damaged templates went unnoticed, so another content folder served them"
}
forms=(Assets/Resource/UIForm/MainHall.prefab Assets/Resource/UIForm/GameScene.prefab)
for f in "${forms[@]}"; do : > "$work/content-copy/$f"; done
refuses "--content" "$work/moved/bin/quellorbits" --content "$work/content-copy"
cp -r "$work/moved/share/quellorbits" "$work/kept"
for f in "${forms[@]}"; do : > "$work/moved/share/quellorbits/$f"; done
refuses "the installed folder" "$work/moved/bin/quellorbits"
rm -rf "$work/moved/share/quellorbits" && mv "$work/kept" "$work/moved/share/quellorbits"

# A content folder that cannot be used is one line on standard error and exit 1.
set +e
(cd / && "$work/moved/bin/quellorbits" --headless --frames 10 --save-dir "$work/save4" --content "$work/none") \
  > /dev/null 2> "$work/err.txt"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a missing --content folder exited $status, not 1"
[ "$(wc -l < "$work/err.txt")" -eq 1 ] || { cat "$work/err.txt" >&2; fail "a missing --content folder did not say one line"; }
echo "install test: passed"
