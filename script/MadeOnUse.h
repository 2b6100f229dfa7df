// QxMadeOnUse<T>: a record that a token or a syntax node makes only when
// something is first written to it, so that the many that never need it
// take one pointer's room. Read without one, it gives an empty record; a
// copy has a copy of the record.
#pragma once

#include <memory>

template <class T>
class QxMadeOnUse
{
public:
    QxMadeOnUse() = default;
    QxMadeOnUse(const QxMadeOnUse& other) : m_p(other.m_p ? std::make_unique<T>(*other.m_p) : nullptr) {}
    QxMadeOnUse(QxMadeOnUse&&) noexcept = default;
    QxMadeOnUse& operator=(const QxMadeOnUse& other)
    {
        if (this != &other)
            m_p = other.m_p ? std::make_unique<T>(*other.m_p) : nullptr;
        return *this;
    }
    QxMadeOnUse& operator=(QxMadeOnUse&&) noexcept = default;

    // The record, made now if it is not there yet.
    T& Get()
    {
        if (!m_p)
            m_p = std::make_unique<T>();
        return *m_p;
    }
    // The record, or an empty one when none was made.
    const T& Peek() const
    {
        static const T kNone;
        return m_p ? *m_p : kNone;
    }
    explicit operator bool() const { return m_p != nullptr; }
    T* operator->() { return m_p.get(); }
    const T* operator->() const { return m_p.get(); }

private:
    std::unique_ptr<T> m_p;
};
