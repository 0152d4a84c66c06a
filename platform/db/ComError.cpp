/*
 * Turns a result code into short English text, kept in the mutable m_message so that the returned
 * pointer outlives the call.
 */
#include "platform/db/ComError.h"

const char* _com_error::ErrorMessage() const
{
    switch (m_hr) {
    case E_FAIL: m_message = "Unspecified error"; break;
    case E_POINTER: m_message = "Invalid pointer"; break;
    case E_INVALIDARG: m_message = "The parameter is incorrect."; break;
    case DISP_E_TYPEMISMATCH: m_message = "Type mismatch."; break;
    default: m_message.Format("Unknown error 0x%08X", (unsigned)m_hr); break;
    }
    return m_message;
}
