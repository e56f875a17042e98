#!/usr/bin/env python3
"""Splits a heaptrack profile's peak heap by part of the game: sound, art, text, physics, navigation ...

    heaptrack -o /tmp/run build/towerhold --headless --level 5 --seconds 20 --data-dir /tmp/d
    tools/heap_parts.py /tmp/run.zst

Each allocation at the peak is charged to the first part in the list below whose name pattern appears
anywhere on its stack, so a buffer the GL driver makes for one of our textures counts as textures, and
a Canvas painted for a sprite counts as art.
"""
import collections
import re
import subprocess
import sys
import tempfile

# In order of precedence.
PARTS = [
    ("sound synthesis and clips", r"Synth|SoundBank|AudioClip|Mix_|SdlMixer"),
    ("textures (renderer)", r"SDL_CreateTexture|SDL_UpdateTexture|SdlRenderer::TextureFor|TextureFor"),
    ("text (fonts, rendered labels)", r"TTF_|Font::|Text::Render|FT_"),
    ("art (painted canvases)", r"Canvas::|Paint|Art::|ArtKit"),
    ("physics", r"\bb2|Physics2D"),
    ("navigation (grid, searches, path cache)", r"Grid::|SearchGraph|SearchState|ZekHeap|ZekPathFinder"),
    ("level files and tunables", r"nlohmann|JsonReader|LevelValidator|LevelCatalog|Tunables"),
    ("scene objects and components", r"World::|GameObject::|AddComponent|Instantiate|RoutineRunner"),
    ("window system and GL driver", r"SDL_|_XReply|X11|xcb|glx|dri|llvm|LLVM|mesa"),
    ("C++ and C runtime start-up", r"_dl_init|call_init|__libc_start|_dl_start"),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.NamedTemporaryFile(suffix=".folded") as folded:
        subprocess.run(["heaptrack_print", "-f", sys.argv[1], "--print-flamegraph", folded.name,
                        "--flamegraph-cost-type", "peak"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        lines = open(folded.name, encoding="utf-8", errors="replace").read().splitlines()
    patterns = [(name, re.compile(p)) for name, p in PARTS]
    totals = collections.Counter()
    for line in lines:
        stack, _, cost = line.rpartition(" ")
        if not cost.isdigit():
            continue
        part = next((name for name, p in patterns if p.search(stack)), "other")
        totals[part] += int(cost)
    whole = sum(totals.values())
    print("| part | peak heap (MiB) | share |")
    print("|---|---|---|")
    for part, cost in totals.most_common():
        print(f"| {part} | {cost / 2**20:.2f} | {100.0 * cost / whole:.0f} % |")
    print(f"| all | {whole / 2**20:.2f} | |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
