// Small helpers shared by the parser's source files.
#pragma once

// Sets a flag of the compiler or the stream for the life of the object and
// restores its former value on every way out.
template <class T>
class CFlagScope
{
public:
    CFlagScope(T& flag, T value) : m_Flag(flag), m_Saved(flag) { m_Flag = value; }
    ~CFlagScope() { m_Flag = m_Saved; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    T& m_Flag;
    T m_Saved;
};
