#pragma once
// The heap allocations of the whole process so far, the libraries' (Qt's) included. A
// benchmark that links HeapAllocations.cpp has the C library's allocator wrapped to count them.
long HeapAllocations();
