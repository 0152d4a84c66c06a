#pragma once
// Base of pens, brushes, fonts, bitmaps and regions. The object is its own handle; a device
// context copies what it needs at selection, so deleting a selected object never leaves the
// context pointing at freed memory.
#include "platform/gdi/GdiTypes.h"

class CGdiObject {
public:
    enum Kind { kPen, kBrush, kFont, kBitmap, kRegion };

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    Kind GetKind() const { return m_kind; }
    HGDIOBJ GetSafeHandle() const { return m_created ? const_cast<CGdiObject*>(this) : nullptr; }
    operator HGDIOBJ() const { return GetSafeHandle(); }
    // Releases what the object holds; it can be created again afterwards.
    BOOL DeleteObject();
    // Takes on the attributes of a stock object of the same kind.
    BOOL CreateStockObject(int index);

protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    ~CGdiObject() = default;

    Kind m_kind;
    bool m_created = false;
};

// Stock objects live as long as the process.
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);
