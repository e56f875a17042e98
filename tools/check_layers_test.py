#!/usr/bin/env python3
"""The layer check on small trees written to a temporary folder: it passes a tree that keeps the
layers and fails, naming the file, the line and the rule, on each way of breaking them."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')
LAYERS = ['menu', 'battle', 'helpers', 'platform']

# Every tree starts from this one, which keeps the layers.
BASE = {
    'platform/Window.h': '#pragma once\n#include <SDL2/SDL.h>\n',
    'helpers/Text.h': '#pragma once\n#include <string>\n#include "platform/Window.h"\n',
    'battle/Tower.h': '#pragma once\n#include "helpers/Text.h"\n#include "battle/boss/Troll.h"\n',
    'battle/Tower.cpp': '#include "Tower.h"\n#include "battle/Tower.h"\n',
    'battle/boss/Troll.h': '#pragma once\n#include "../Tower.h"\n',
    'menu/Map.cpp': '#include "battle/Tower.h"\n#include "helpers/Text.h"\n#include <vector>\n',
    'menu/notes.txt': '#include "menu/../nowhere/Nothing.h"\n',  # not a source file
}


class CheckLayersTest(unittest.TestCase):
    def run_check(self, changes):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, 'src')
            for name, text in {**BASE, **changes}.items():
                path = os.path.join(src, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w', encoding='utf-8') as out:
                    out.write(text)
            done = subprocess.run([sys.executable, CHECK, src, *LAYERS], capture_output=True, text=True,
                                  check=False)
            return done.returncode, done.stdout.replace(src + '/', '')

    def test_a_tree_that_keeps_the_layers_passes(self):
        code, out = self.run_check({})
        self.assertEqual(code, 0, out)
        self.assertIn('every include', out)

    def test_each_way_against_the_layers_fails_and_says_where(self):
        cases = [
            # (what, files changed, text the fault names)
            ('upward include', {'battle/Unit.cpp': '#include "helpers/Text.h"\n#include "menu/Map.h"\n'},
             'battle/Unit.cpp:2: #include "menu/Map.h": menu/ is above battle/'),
            ('upward from a subfolder', {'battle/boss/Rock.cpp': '  #  include "menu/Map.h"\n'},
             'battle/boss/Rock.cpp:1: #include "menu/Map.h": menu/ is above battle/'),
            ('upward through ..', {'helpers/Sort.h': '#include "../battle/Tower.h"\n'},
             'helpers/Sort.h:1: #include "../battle/Tower.h": battle/ is above helpers/'),
            ('engine library in game code', {'battle/Input.cpp': '#include <SDL2/SDL_mouse.h>\n'},
             'battle/Input.cpp:1: #include <SDL2/SDL_mouse.h>: only platform/ includes SDL'),
            ('physics library in game code', {'menu/Drag.cpp': '#include <box2d/box2d.h>\n'},
             'menu/Drag.cpp:1: #include <box2d/box2d.h>: only platform/'),
            ('engine includes a game header', {'platform/Audio.cpp': '#include "helpers/Text.h"\n'},
             'platform/Audio.cpp:1: #include "helpers/Text.h": helpers/ is above platform/'),
            ('folder in no layer', {'tools/Tool.cpp': '#include "menu/Map.h"\n'},
             'tools: a folder in no layer'),
        ]
        for what, files, fault in cases:
            with self.subTest(what):
                code, out = self.run_check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)

    def test_a_missing_source_folder_is_a_usage_error(self):
        done = subprocess.run([sys.executable, CHECK, '/nonexistent/src', *LAYERS], capture_output=True,
                              text=True, check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn('no such folder', done.stderr)


if __name__ == '__main__':
    unittest.main()
