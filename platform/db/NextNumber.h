#pragma once
// Rows numbered by the largest number of their table plus one (operation numbers, patient
// numbers). Two programs saving at once can pick the same number; the unique index refuses
// the second row, which then takes the next number.
#include <functional>

#include "platform/db/Ado.h"

// table and column are fixed names of the schema, never user text. insert(number) runs the
// bound INSERT of the row; it is called again with a higher number when the index refused
// the row. Returns the number the row got; other errors are raised as _com_error.
long InsertWithNextNumber(const _ConnectionPtr& connection, const char* table, const char* column, long first,
                          const std::function<void(long number)>& insert);
