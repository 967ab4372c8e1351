#!/usr/bin/env bash
# Sets up, builds the editor (not the tests or benchmarks) and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh" --target quillmark --target quillmark_resources --target quillmark_language_bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the editor on a virtual display (xvfb-run); Ctrl+C ends it." >&2
  exec xvfb-run -a "$root/build/bin/quillmark"
fi
exec "$root/build/bin/quillmark"
