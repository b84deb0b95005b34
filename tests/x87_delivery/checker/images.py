"""The symbols of an executable image, ELF32 or PE32: the facts of either layout that naming an
address needs."""

import struct


def symbols_of(path):
    """(address, name) of the functions and labels of the image at `path`; names as the
    compiler wrote them, mangled where C++ mangles."""
    with open(path, 'rb') as image:
        data = image.read()
    if data[:4] == b'\x7fELF':
        return elf_symbols(data)
    if data[:2] == b'MZ':
        # The i386 Windows names carry a leading underscore; C++ names then begin __Z.
        return [(address, name[1:] if name.startswith('_') else name)
                for address, name in pe_symbols(data)]
    return []


def elf_symbols(data):
    """(address, name) of the functions and global labels of an ELF32 image's symbol table."""
    section_table, entry_size, count = struct.unpack_from('<I', data, 32)[0], *struct.unpack_from(
        '<HH', data, 46)
    sections = [struct.unpack_from('<IIIIIIIIII', data, section_table + n * entry_size)
                for n in range(count)]
    found = []
    for _, kind, _, _, offset, size, link, _, _, _ in sections:
        if kind != 2:  # SHT_SYMTAB
            continue
        strings = sections[link][4]
        for entry in range(offset, offset + size, 16):
            name, value, _, info, _, section = struct.unpack_from('<IIIBBH', data, entry)
            if section != 0 and info & 0xF in (0, 2) and name != 0:  # untyped labels, functions
                end = data.index(b'\0', strings + name)
                found.append((value, data[strings + name:end].decode()))
    return found


def pe_symbols(data):
    """(address, name) of the functions and labels in a PE image's COFF symbol table."""
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    sections, table, count, optional_size = (struct.unpack_from('<H', data, pe + 6)[0],
                                             *struct.unpack_from('<IIH', data, pe + 12))
    image_base = struct.unpack_from('<I', data, pe + 24 + 28)[0]
    section_table = pe + 24 + optional_size
    bases = [struct.unpack_from('<I', data, section_table + 40 * n + 12)[0]
             for n in range(sections)]
    strings = table + 18 * count
    found = []
    n = 0
    while n < count:
        raw, value, section, _, storage, aux = struct.unpack_from('<8sIhHBB', data, table + 18 * n)
        if section > 0 and storage in (2, 3, 6):  # external, static, label
            if raw[:4] == b'\0\0\0\0':
                offset = strings + struct.unpack_from('<I', raw, 4)[0]
                name = data[offset:data.index(b'\0', offset)]
            else:
                name = raw.rstrip(b'\0')
            found.append((image_base + bases[section - 1] + value, name.decode()))
        n += 1 + aux
    return found
