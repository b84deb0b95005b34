"""The x87 delivery checker's parts: instructions, the trace, the delivery rule, the
symbols of ELF and PE images and the names of addresses; check.py beside it runs them."""
