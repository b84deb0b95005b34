"""x86 instructions as a pending x87 exception sees them: whether a processor delivers it there,
and whether the instruction changes which exceptions are masked."""

# Legacy prefixes: lock, repeat, segment overrides, operand and address size. An instruction is
# at most 15 bytes long, so at most 14 of them precede an opcode.
PREFIXES = {0xF0, 0xF2, 0xF3, 0x2E, 0x36, 0x3E, 0x26, 0x64, 0x65, 0x66, 0x67}
# In 64-bit mode the REX prefixes (Intel SDM Vol. 2, 2.2.1) may come between them and the
# opcode; in 32-bit mode the same bytes are the one-byte INC and DEC.
REX_PREFIXES = set(range(0x40, 0x50))

# MMX instructions: the two-byte opcodes (0F xx) that operate on MMX registers when no mandatory
# prefix (66, F2, F3) turns them into SSE forms. The processor manuals (Intel SDM Vol. 3, on MMX
# code and the x87: "an MMX instruction ... generates a floating-point error exception (#MF)
# when an x87 exception is pending", and the #MF row in the exception list of each MMX
# instruction in Vol. 2) give every one of them the waiting behaviour. Listed: the MMX set
# proper (punpck/pack/pcmp/movd/movq/psrl/psra/psll/padd/psub/pmul/pand/por/pxor/pmadd, EMMS),
# the SSE forms that take MMX registers (pshufw, pinsrw, pextrw, pmovmskb, pminub, pmaxub,
# pavgb, pmulhuw, movntq, pminsw, pmaxsw, psadbw, maskmovq, paddq, pmuludq, psubq, and the
# conversions cvtpi2ps, cvttps2pi, cvtps2pi) and AMD's 3DNow! escape (0F 0F).
MMX_OPCODES = (
    set(range(0x60, 0x6C)) | {0x6E, 0x6F} | set(range(0x70, 0x78)) | {0x7E, 0x7F}
    | {0xC4, 0xC5} | set(range(0xD1, 0xD6)) | set(range(0xD7, 0xE0)) | set(range(0xE0, 0xF0))
    | set(range(0xF1, 0xFF)) | {0x2A, 0x2C, 0x2D, 0x0F})


def modrm_fields(modrm):
    return modrm >> 6, (modrm >> 3) & 7


def is_no_wait_x87(escape, modrm):
    """The x87 instructions that do not wait: Intel SDM Vol. 1, chapter 8, "Waiting vs.
    Non-waiting Instructions", and their opcode rows in Vol. 2 (FINIT/FNINIT, FCLEX/FNCLEX,
    FSTCW/FNSTCW, FSTSW/FNSTSW, FSTENV/FNSTENV, FSAVE/FNSAVE: the FN forms are the bare
    opcode, the F forms the same opcode after an FWAIT, 9B, which is an instruction of its own
    and waits)."""
    mod, reg = modrm_fields(modrm)
    if escape == 0xDB and modrm in (0xE2, 0xE3):  # FNCLEX, FNINIT
        return True
    if escape == 0xDF and modrm == 0xE0:  # FNSTSW AX
        return True
    if mod != 3 and (escape, reg) in ((0xD9, 6), (0xD9, 7), (0xDD, 6), (0xDD, 7)):
        return True  # FNSTENV, FNSTCW, FNSAVE, FNSTSW m16
    return False


def x87_form(code, long_mode):
    """(opcode, following byte) of an instruction after its prefixes, and whether a mandatory
    prefix (66, F2, F3) was among them; `long_mode` for code that runs in 64-bit mode."""
    prefixes = PREFIXES | REX_PREFIXES if long_mode else PREFIXES
    i = 0
    mandatory = False
    while i < len(code) and i < 14 and code[i] in prefixes:
        mandatory = mandatory or code[i] in (0x66, 0xF2, 0xF3)
        i += 1
    opcode = code[i] if i < len(code) else None
    following = code[i + 1] if i + 1 < len(code) else None
    return opcode, following, mandatory


def classify(code, long_mode):
    """The delivery class of the instruction whose bytes begin `code`: 'fwait', 'x87' (a
    waiting x87 instruction other than FWAIT), 'mmx', or None for an instruction at which no
    pending x87 exception is delivered (no-wait x87 forms, and all others)."""
    opcode, following, mandatory = x87_form(code, long_mode)
    if opcode == 0x9B:  # WAIT/FWAIT: Intel SDM Vol. 2, "WAIT/FWAIT"
        return 'fwait'
    if opcode is not None and 0xD8 <= opcode <= 0xDF:  # the x87 escapes: all other forms wait
        if following is not None and is_no_wait_x87(opcode, following):
            return None
        return 'x87'
    if opcode == 0x0F and not mandatory and following in MMX_OPCODES:
        return 'mmx'
    return None


def masks_all(code, long_mode):
    """FNSTENV and FNSAVE leave every exception masked (Intel SDM Vol. 2, FSTENV/FNSTENV; FNSAVE
    then initialises the unit), whatever the emulator's log shows afterwards."""
    opcode, following, _ = x87_form(code, long_mode)
    return opcode in (0xD9, 0xDD) and following is not None and modrm_fields(following) in (
        (0, 6), (1, 6), (2, 6))


def loads_control_word(code, long_mode):
    """FLDCW, FLDENV, FRSTOR and FNINIT load a new control word."""
    opcode, following, _ = x87_form(code, long_mode)
    if following is None:
        return False
    mod, reg = modrm_fields(following)
    return ((opcode == 0xD9 and mod != 3 and reg in (4, 5)) or
            (opcode == 0xDD and mod != 3 and reg == 4) or (opcode == 0xDB and following == 0xE3))
