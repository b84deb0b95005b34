#!/usr/bin/env node
// The "name" section of a module, which names its routines, the last section of the module:
//
//   name-section.mjs MODULE MAP   appends it, built from MAP, binaryen's map of the routines
//                                 (INDEX:NAME a line, the name escaped as \XX)
//   name-section.mjs MODULE       removes it, and any section after it: the build's strip of the
//                                 shipped module
//
// Both rewrite nothing before it, so the code lies at the same offsets in the module with its names
// and in the one without them, where the program's reports find it.
import {readFileSync, writeFileSync} from 'node:fs';

function leb(value) {
  const bytes = [];
  do {
    const low = value & 0x7f;
    value >>>= 7;
    bytes.push(value === 0 ? low : low | 0x80);
  } while (value !== 0);
  return Buffer.from(bytes);
}

// A name, whose characters are its bytes (the map is read byte by byte).
const text = (name) => Buffer.concat([leb(name.length), Buffer.from(name, 'latin1')]);

// A section with its id and size; a custom section's content begins with its name.
const section = (id, content) => Buffer.concat([Buffer.of(id), leb(content.length), content]);
const customSection = (name, content) => section(0, Buffer.concat([text(name), content]));

// The function names (subsection 1): the routines' indices and names, by rising index.
function nameSection(map) {
  const entries = map.split('\n').filter((line) => line !== '').map((line) => {
    const colon = line.indexOf(':');
    const name = line.slice(colon + 1).replace(/\\([0-9a-f]{2})/gi,
                                              (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    return [Number(line.slice(0, colon)), name];
  }).sort((a, b) => a[0] - b[0]);
  const names = entries.map(([index, name]) => Buffer.concat([leb(index), text(name)]));
  return customSection('name', section(1, Buffer.concat([leb(entries.length), ...names])));
}

// The module up to its name section, if it has one.
function withoutNames(module) {
  let at = 8;
  while (at < module.length) {
    const start = at++;
    let size = 0;
    for (let shift = 0, byte = 0x80; byte & 0x80; shift += 7) {
      byte = module[at++];
      size += (byte & 0x7f) * 2 ** shift;
    }
    const nameLength = module[at];
    if (module[start] === 0 && module.toString('latin1', at + 1, at + 1 + nameLength) === 'name')
      return module.subarray(0, start);
    at += size;
  }
  return module;
}

const [path, mapPath] = process.argv.slice(2);
const module = withoutNames(readFileSync(path));
writeFileSync(path, mapPath === undefined
                        ? module
                        : Buffer.concat([module, nameSection(readFileSync(mapPath, 'latin1'))]));
