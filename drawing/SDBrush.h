#pragma once
// The base of the brushes: each wraps one Qt brush, which painters are given.

#include "SDTypes.h"
#include "WinDefs.h"

#include <memory>

class QBrush;

// GetBrushType values.
enum eSDBrushType { eSDBrushTypeSolid = 0, eSDBrushTypeTexture = 1, eSDBrushTypeLinearGradient = 2,
                    eSDBrushTypeHatch = 3 };

class SDBrush {
public:
    SDBrush(const SDBrush&) = delete;
    SDBrush& operator=(const SDBrush&) = delete;
    virtual ~SDBrush();

    // Solid brushes take the colour (S_OK); the others keep theirs (E_FAIL).
    virtual HRESULT SetColor(const Color& color) = 0;
    // Brushes carry no transform: 1 from solid, gradient and hatch brushes, S_OK from textures.
    virtual HRESULT TranslateTransform(float dx, float dy) = 0;
    virtual QBrush* GetRawBrush() const { return m_raw.get(); }
    virtual void SetRawBrush(const QBrush& brush);
    virtual int GetBrushType() const = 0;
    // A tag for the owner; -1 when untagged.
    virtual void SetID(int id) { m_id = id; }
    int GetID() const { return m_id; }

protected:
    explicit SDBrush(const QBrush& brush);

private:
    std::unique_ptr<QBrush> m_raw;
    int m_id = -1;
};
