#pragma once
// The reference-counted smart pointer of the database objects (_ConnectionPtr and the like).
// A copy holds one more reference; the object goes when the last copy releases it.
#include <cstddef>
#include <memory>
#include <strings.h>

#include "platform/db/ComError.h"

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    explicit ComPtr(std::shared_ptr<T> object) : m_p(std::move(object)) {}
    // Creates the object at once, like CreateInstance.
    explicit ComPtr(const char* progId) { CreateInstance(progId); }

    // A new object; the name is the object's automation name ("ADODB.Connection").
    HRESULT CreateInstance(const char* progId)
    {
        if (progId && strncasecmp(progId, T::ProgId, std::char_traits<char>::length(T::ProgId)) != 0)
            return REGDB_E_CLASSNOTREG;
        m_p = std::make_shared<T>();
        return S_OK;
    }

    T* operator->() const
    {
        if (!m_p)
            throw _com_error(E_POINTER, "对象指针为空。");
        return m_p.get();
    }
    T& operator*() const { return *operator->(); }
    T* GetInterfacePtr() const { return m_p.get(); }
    const std::shared_ptr<T>& Shared() const { return m_p; }

    // Drops this reference; the pointer becomes empty.
    void Release()
    {
        if (!m_p)
            throw _com_error(E_POINTER, "对象指针为空。");
        m_p.reset();
    }
    ComPtr& operator=(std::nullptr_t) { m_p.reset(); return *this; }

    explicit operator bool() const { return m_p != nullptr; }
    bool operator!() const { return !m_p; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return !a.m_p; }
    friend bool operator!=(const ComPtr& a, std::nullptr_t) { return a.m_p != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_p == b.m_p; }

private:
    std::shared_ptr<T> m_p;
};
