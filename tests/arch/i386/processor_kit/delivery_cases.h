// The x87 delivery cases that only i386 has (tests/x87_delivery/delivery_cases.h): none.
#pragma once

#define PROCESSOR_DELIVERY_ENTRIES
