#include <emscripten.h>

#include "platform/storage/FolderSync.h"

void FolderSync::AfterChange(const std::filesystem::path&) {
  // The page mounted the data folder on IndexedDB before the game started; this writes the folder's
  // state back. One sync at a time: a request while one runs is folded into one more after it. A
  // sync that lost a file the game replaced meanwhile (a save's temporary file) is simply run again.
  EM_ASM({
    const sync = Module.towerholdSync || (Module.towerholdSync = {running: false, again: false, retries: 0});
    const run = function () {
      sync.running = true;
      FS.syncfs(false, function (err) {
        sync.running = false;
        if (err && !sync.again && sync.retries < 3) { sync.retries++; sync.again = true; }
        else if (err && !sync.again) console.error('towerhold: could not keep the profile in the browser: ' + err);
        if (!err) sync.retries = 0;
        if (sync.again) { sync.again = false; run(); }
      });
    };
    if (sync.running) sync.again = true; else run();
  });
}
