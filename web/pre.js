// Runs inside the program's module, before it starts. The saves live in the browser's IndexedDB
// through Emscripten's IDBFS, mounted at /saves: read in before main runs, written out after every
// store flush (the program calls Module.korvendSyncSaves), one write at a time.
//
// window.korvendSaves tells the page and its tests how that stands: `persistent` (the storage was
// read, so writing it out is safe), `pending` (a write is under way or asked for), `syncs` (writes
// done), `error` (the last thing that went wrong, or null).
(function () {
  var saves = { persistent: false, pending: false, syncs: 0, error: null };
  var again = false;
  window.korvendSaves = saves;

  function fail(what, err) {
    saves.error = what + ': ' + (err && err.message ? err.message : String(err));
    console.warn('korvend: ' + saves.error);
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdir('/saves');
    try {
      FS.mount(IDBFS, {}, '/saves');
    } catch (err) {
      fail('the saves cannot use the browser storage', err);
      return;
    }
    // Asks the browser not to clear the saves when it runs short of space; it may say no, silently.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    addRunDependency('korvend-saves');
    FS.syncfs(true, function (err) {
      // Not read means not written either: an empty folder written out would wipe the saves kept there.
      if (err) fail('the saves could not be read from the browser storage', err);
      else saves.persistent = true;
      Module['korvendSavesPersistent'] = saves.persistent;
      removeRunDependency('korvend-saves');
    });
  });

  Module['korvendSyncSaves'] = function () {
    if (!saves.persistent) return;
    if (saves.pending) {
      again = true;
      return;
    }
    saves.pending = true;
    FS.syncfs(false, function (err) {
      if (err) fail('the saves could not be written to the browser storage', err);
      else saves.syncs++;
      saves.pending = false;
      if (again) {
        again = false;
        Module['korvendSyncSaves']();
      }
    });
  };
})();
