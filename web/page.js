// The page around the game: its storage, the page's lifecycle, the saved
// game's export and import, and the offline cache.
'use strict';

// The same numbers as engine/sdl/PageLoop.cpp.
const PAGE_HIDDEN = 0, PAGE_SHOWN = 1, PAGE_GONE = 2;
// The game's data folder, kept in the browser's IndexedDB.
const DATA_DIR = '/save';
const NOTE_KEY = 'skyfleet-note';

const note = (text) => {
  const box = document.getElementById('note');
  box.textContent = text;
  box.classList.toggle('shown', text !== '');
  clearTimeout(note.timer);
  if (text !== '') note.timer = setTimeout(() => note(''), 6000);
};

// Copies of the data folder into IndexedDB, one at a time; a request while
// one runs makes one more after it, so the last change is always copied.
const storage = {
  running: null,
  again: false,
  save() {
    if (this.running) {
      this.again = true;
      return this.running;
    }
    this.running = new Promise((resolve) => {
      Module.FS.syncfs(false, (error) => {
        if (error) console.warn('The saved game could not be copied to the browser\'s storage', error);
        resolve();
      });
    }).then(() => {
      this.running = null;
      if (this.again) {
        this.again = false;
        return this.save();
      }
    });
    return this.running;
  },
};

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--data-dir', DATA_DIR],
  preRun: [() => {
    Module.FS.mkdir(DATA_DIR);
    Module.FS.mount(Module.IDBFS, {}, DATA_DIR);
    Module.addRunDependency('skyfleet-storage');
    Module.FS.syncfs(true, (error) => {
      if (error) console.warn('The saved game could not be read from the browser\'s storage', error);
      Module.removeRunDependency('skyfleet-storage');
    });
  }],
  onRuntimeInitialized() {
    document.getElementById('loading').remove();
  },
  skyfleetSaveStore() {
    storage.save();
  },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

// --- the page's lifecycle ------------------------------------------------
const pageEvent = (event) => {
  if (Module.calledRun) Module._skyfleet_page_event(event);
};
document.addEventListener('visibilitychange', () => {
  pageEvent(document.visibilityState === 'hidden' ? PAGE_HIDDEN : PAGE_SHOWN);
});
window.addEventListener('pagehide', () => pageEvent(PAGE_GONE));
// A page brought back from the browser's history cache has ended its game.
window.addEventListener('pageshow', (event) => {
  if (event.persisted) location.reload();
});

// --- sound ---------------------------------------------------------------------
// Browsers let sound start only in answer to a touch that ended (or a click);
// the game's own audio asks on touchstart, which is too early on a phone.
const startSound = () => {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
};
for (const type of ['touchend', 'pointerup', 'keydown']) {
  window.addEventListener(type, startSound, { capture: true, passive: true });
}

// --- the saved game's export and import -------------------------------------
const saveCommand = (command, file) => {
  const message = Module.ccall('skyfleet_save', 'string', ['string', 'string'], [command, file]);
  return { status: Module._skyfleet_save_status(), message };
};

document.getElementById('menu-button').addEventListener('click', () => {
  document.getElementById('saves').classList.toggle('open');
});
document.getElementById('export').addEventListener('click', () => {
  document.getElementById('saves').classList.remove('open');
  const file = '/tmp/skyfleet-save.json';
  const { status, message } = saveCommand('export', file);
  note(message);
  if (status !== 0) return;
  const blob = new Blob([Module.FS.readFile(file)], { type: 'application/octet-stream' });
  Module.FS.unlink(file);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = 'skyfleet-save.json';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
document.getElementById('import').addEventListener('click', () => {
  document.getElementById('saves').classList.remove('open');
  document.getElementById('import-file').click();
});
document.getElementById('import-file').addEventListener('change', async (event) => {
  const chosen = event.target.files[0];
  event.target.value = '';
  if (!chosen) return;
  const file = '/tmp/skyfleet-import';
  Module.FS.writeFile(file, new Uint8Array(await chosen.arrayBuffer()));
  // The import ends the game (its store is replaced); the page starts it again.
  const { message } = saveCommand('import', file);
  Module.FS.unlink(file);
  await storage.save();
  sessionStorage.setItem(NOTE_KEY, message);
  location.reload();
});
if (sessionStorage.getItem(NOTE_KEY) !== null) {
  note(sessionStorage.getItem(NOTE_KEY));
  sessionStorage.removeItem(NOTE_KEY);
}

// --- offline -----------------------------------------------------------------
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline copy:', error.message));
}
