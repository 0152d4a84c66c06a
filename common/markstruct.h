#pragma once
// One annotation entry of an event mark.
#include "platform/base/CString.h"

struct markstruct {
    int m_sample = 0;       // sample index of the entry
    int m_seconds = 0;      // whole seconds, sample / 20
    int m_index = 0;        // position among the entries of its mark, from 0
    int m_value = 0;
    CString m_kind;         // mark kind, e.g. "Wet Swallow 5ml", "RAIR"
    int m_labelWidth = 0;   // size of the kind label in pixels
    int m_labelHeight = 0;
    int m_channel = 0;      // channel (or display x) at which it was placed
    int m_ordinal = 0;      // number among the in-use marks of the same kind, from 1
};
