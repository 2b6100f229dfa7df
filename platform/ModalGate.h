// The modal gate: every modal entry of the layer (message boxes, modal
// dialogs built or answered unbuilt, file, colour, font, folder and print
// dialogs, the print preview) asks it first, on the thread that would show
// the modal. Work that must settle something before the user may be asked
// anything (a compressed project read while its stream is still being
// expanded) installs a gate for as long as it runs; a gate that answers
// false keeps the modal from being shown at all.
#pragma once

#include <functional>
#include <utility>

class CModalGate;
bool QxModalGatePass();
namespace ModalGateDetail {
inline thread_local CModalGate* t_pInnermost = nullptr;
// A gate is being asked on this thread: what it shows passes.
inline thread_local bool t_bAsking = false;
} // namespace ModalGateDetail

class CModalGate
{
public:
    // True: the modal may be shown; false: it is not shown, and the entry
    // answers as if the user had cancelled it.
    using Gate = std::function<bool()>;

    // Installs the gate on this thread for the holder's life; gates
    // installed before it stay and are asked after it.
    explicit CModalGate(Gate gate) : m_gate(std::move(gate)), m_pOuter(ModalGateDetail::t_pInnermost)
    {
        ModalGateDetail::t_pInnermost = this;
    }
    ~CModalGate()
    {
        // Gates end innermost first; one that ends earlier is taken out of
        // the chain where it stands.
        if (ModalGateDetail::t_pInnermost == this) {
            ModalGateDetail::t_pInnermost = m_pOuter;
            return;
        }
        for (CModalGate* p = ModalGateDetail::t_pInnermost; p; p = p->m_pOuter) {
            if (p->m_pOuter == this) {
                p->m_pOuter = m_pOuter;
                return;
            }
        }
    }
    CModalGate(const CModalGate&) = delete;
    CModalGate& operator=(const CModalGate&) = delete;

private:
    Gate m_gate;
    CModalGate* m_pOuter;
    friend bool QxModalGatePass();
};

// Whether the modal about to be shown on this thread may be shown: every
// gate of the thread, innermost first, is asked until one refuses. A modal
// that a gate shows while it is being asked passes.
inline bool QxModalGatePass()
{
    using namespace ModalGateDetail;
    if (t_bAsking || !t_pInnermost)
        return true;
    struct Asking
    {
        Asking() { t_bAsking = true; }
        ~Asking() { t_bAsking = false; }
    } asking;
    bool bPass = true;
    for (CModalGate* p = t_pInnermost; p && bPass; p = p->m_pOuter)
        bPass = !p->m_gate || p->m_gate();
    return bPass;
}
