#pragma once

#include "core/documentheader.h"
#include "ui/screen.h"

#include <QString>
#include <cstdint>

class GridModel;

// A screen on which documents of one kind are entered: the till and the
// five stock document panels. It owns its line model and its header.
class DocumentScreen : public Screen {
public:
    DocumentScreen(ScreenId id, DocumentKind kind) : Screen(id), m_kind(kind) {}

    DocumentKind kind() const { return m_kind; }
    virtual GridModel &LineModel() = 0;
    const DocumentHeader &header() const { return m_header; }

    // An empty employee becomes the operator. The built-in administrator
    // and the keys below the key range belong to no employee row and are
    // never written in.
    void SetDefaultEmployee(std::int64_t operatorId, const QString &operatorName);
    // The header's date as the screen's date rule wants it.
    virtual void RefreshDateButton() {}

protected:
    DocumentHeader &editHeader() { return m_header; }
    // The header buttons show the header again.
    virtual void headerChanged() {}

private:
    DocumentKind m_kind;
    DocumentHeader m_header;
};
