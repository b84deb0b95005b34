"""The symbols of an executable image, ELF32, ELF64 or PE32: the facts of each layout that
naming an address needs."""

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
    """(address, name) of the functions and global labels of an ELF image's symbol table."""
    wide = data[4] == 2  # the class: ELF64, else ELF32
    sections = elf_sections(data, wide)
    found = []
    for kind, offset, size, link in sections:
        if kind != 2:  # SHT_SYMTAB
            continue
        strings = sections[link][1]
        for entry in range(offset, offset + size, 24 if wide else 16):
            name, value, info, section = elf_symbol(data, entry, wide)
            if section != 0 and info & 0xF in (0, 2) and name != 0:  # untyped labels, functions
                end = data.index(b'\0', strings + name)
                found.append((value, data[strings + name:end].decode()))
    return found


def elf_sections(data, wide):
    """(type, offset, size, link) of each section of an ELF image, ELF64 if `wide`."""
    if wide:
        table = struct.unpack_from('<Q', data, 40)[0]
        entry_size, count = struct.unpack_from('<HH', data, 58)
        layout = '<IIQQQQI'  # name, type, flags, address, offset, size, link
    else:
        table = struct.unpack_from('<I', data, 32)[0]
        entry_size, count = struct.unpack_from('<HH', data, 46)
        layout = '<IIIIIII'
    headers = (struct.unpack_from(layout, data, table + n * entry_size) for n in range(count))
    return [(kind, offset, size, link) for _, kind, _, _, offset, size, link in headers]


def elf_symbol(data, entry, wide):
    """(name's offset, value, info, section index) of the symbol at `entry`."""
    if wide:
        name, info, _, section, value, _ = struct.unpack_from('<IBBHQQ', data, entry)
    else:
        name, value, _, info, _, section = struct.unpack_from('<IIIBBH', data, entry)
    return name, value, info, section


def is_elf64(path):
    """Whether the image at `path` is an ELF64 one: code for 64-bit mode."""
    with open(path, 'rb') as image:
        head = image.read(5)
    return head[:4] == b'\x7fELF' and head[4] == 2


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
