# Sourced by the autoplay scripts: sets exe to the release game, building it when it is missing.
exe=build/release/turret-merge
if [ ! -x "$exe" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 6 --target turret-merge
fi
