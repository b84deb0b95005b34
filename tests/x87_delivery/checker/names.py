"""Addresses named as the source names them: the nearest symbol at or below, plus the offset."""

import bisect
import subprocess

from . import images


class Namer:
    """Names the addresses of a traced program from the symbol tables of its images."""

    def __init__(self, paths):
        table = sorted(entry for path in paths for entry in images.symbols_of(path)
                       if not entry[1].startswith('.'))
        self.addresses = [address for address, _ in table]
        self.names = [name for _, name in table]

    def describe(self, address, code):
        """"0xADDRESS in SYMBOL+0xOFFSET: TEXT", with the instruction's text from `code`."""
        index = bisect.bisect_right(self.addresses, address) - 1
        if index >= 0:
            name = self.names[index]
            where = f'{demangle(name)}+0x{address - self.addresses[index]:x}'
        else:
            where = '?'
        text = code.get(address, (b'', '?'))[1]
        return f'0x{address:08x} in {where}: {text}'


def demangle(name):
    if not name.startswith('_Z'):
        return name
    try:
        return subprocess.run(['c++filt', '--no-params', name], text=True, capture_output=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return name
