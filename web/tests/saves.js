// Export files of our own for the tests: the format the game's save export
// writes (its lines, then the SHA-256 of every line above).
'use strict';
const crypto = require('node:crypto');

function exportFile(values) {
  const body = `skyfleet-save 1\n${JSON.stringify({ values }, null, 2)}\nend skyfleet-save\n`;
  return `${body}sha256 ${crypto.createHash('sha256').update(body).digest('hex')}\n`;
}

// A field with ten level-5 planes flying (ten runway slots, ten places).
function tenPlanesFlying() {
  const planes = [];
  for (let i = 0; i < 10; ++i) planes.push({ level: 5, flying: true, parkingIndex: i });
  return exportFile({
    key_check: { enciphered: 'skyfleet key check' },
    num_of_slot: { enciphered: '10' },
    num_of_places: { enciphered: '10' },
    unlocked_plane: { enciphered: '5' },
    saved_list_planes: { enciphered: JSON.stringify({ listPlanes: planes, listBoxes: [] }) },
  });
}

module.exports = { exportFile, tenPlanesFlying };

if (require.main === module) process.stdout.write(tenPlanesFlying());
