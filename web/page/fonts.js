// Registers a TTF of the pack with the browser and reads the metrics the desktop lays text out
// by (units per em from 'head'; ascender, descender and line gap from 'hhea').
(function () {
  'use strict';
  function tables(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const count = view.getUint16(4);
    const found = {};
    for (let i = 0; i < count; i++) {
      const at = 12 + i * 16;
      const tag = String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
      found[tag] = view.getUint32(at + 8);
    }
    return { view, found };
  }

  function metrics(bytes) {
    const { view, found } = tables(bytes);
    if (found.head === undefined || found.hhea === undefined) throw new Error('no head or hhea table');
    return {
      unitsPerEm: view.getUint16(found.head + 18),
      ascender: view.getInt16(found.hhea + 4),
      descender: view.getInt16(found.hhea + 6),
      lineGap: view.getInt16(found.hhea + 8),
    };
  }

  let next = 0;
  // Resolves to the entry for Module.skrFonts, or null when the browser refuses the font.
  window.skorrathRegisterFont = async function (bytes) {
    const family = 'skorrath-font-' + next++;
    try {
      const face = new FontFace(family, bytes);
      await face.load();
      document.fonts.add(face);
      return Object.assign({ family }, metrics(bytes));
    } catch (e) {
      console.warn('skorrath: a font of the pack cannot be used:', e);
      return null;
    }
  };
})();
