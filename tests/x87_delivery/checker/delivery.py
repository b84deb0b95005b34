"""The processor's rule for delivering a pending x87 exception, applied to a trace.

An unmasked x87 exception is not raised by the instruction that causes it. That instruction
only sets the exception's flag and the error-summary bit (ES, 0x80) of the status word; the
processor delivers the exception when it next executes a *waiting* x87 instruction. qemu's x87
emulation delivers it only at an explicit FWAIT, so every run under qemu reports the fault at
the first FWAIT after the cause, while a processor reports it at the first waiting instruction
of any kind. The two agree exactly when that first waiting instruction is an FWAIT. Up to that
instruction the emulator and the processor execute the same instructions, so a trace under the
emulator is the processor's path too.

An exception is pending while its flag is set in the status word and its mask is clear in the
control word; a processor keeps ES so as the control word changes (Intel SDM Vol. 2, FLDCW: a
flag that a new control word unmasks is delivered at the next waiting instruction;
FSTENV/FNSTENV: after storing, the instruction masks every exception). So the pending state is
computed from the logged flags and masks rather than read from ES, and since qemu's FNSTENV
leaves the control word as it was, the rule itself holds every exception masked after an
FNSTENV or FNSAVE until the next instruction that loads a control word. The rule is checked
against this machine's processor by model_matches_silicon.sh."""

from . import instructions

EXCEPTION_BITS = 0x3F  # the six exceptions: flags in the status word, masks in the control word


def pending(control_word, status_word):
    return status_word & ~control_word & EXCEPTION_BITS


def find_delivery(steps, code, long_mode):
    """The first pending exception that reaches a delivering instruction: (raising index,
    delivering index) into `steps`, or None; `long_mode` for a program in 64-bit mode. An
    exception cleared or masked by a no-wait instruction (FNCLEX, FNINIT, FNSTENV, FNSAVE)
    before any delivering one is never delivered, on either."""
    raised = None
    all_masked = False
    for index, (eip, control_word, status_word) in enumerate(steps):
        instruction = code.get(eip, (b'', ''))[0]
        if all_masked or not pending(control_word, status_word):
            raised = None
        else:
            if raised is None:
                raised = index - 1
            if instructions.classify(instruction, long_mode):
                return raised, index
        if instructions.masks_all(instruction, long_mode):
            all_masked = True
        elif instructions.loads_control_word(instruction, long_mode):
            all_masked = False
    return None
