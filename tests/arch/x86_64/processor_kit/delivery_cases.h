// The x87 delivery cases that only x86-64 has (tests/x87_delivery/delivery_cases.h).
#pragma once

// In 64-bit mode a REX prefix may lead a waiting instruction: it delivers at the prefix.
CASE(rex_prefix_before_wait, DIVIDE_BY_ZERO DELIVERY(rex_prefix_before_wait) "rex.W fld1\n\tfwait")

#define PROCESSOR_DELIVERY_ENTRIES ENTRY(rex_prefix_before_wait),
