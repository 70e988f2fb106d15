// Runtime helpers that SDL's web code calls but does not ask the linker for;
// one symbol that depends on them brings them in.
mergeInto(LibraryManager.library, {
  skyfleet_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  skyfleet_runtime: function () {},
});
