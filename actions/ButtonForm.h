// The button forms of the frame actions. A button form is its frame form
// run on the button's mouse events: its record is the frame form's fields
// under the button form's own tag, then the events record; its SWF record
// is one condition record around the frame form's action records; its
// text is the frame form's with the events. TButtonForm carries these once
// for every pair; Frame gives its fields as SaveFields(out, tag) and
// LoadFields(in, line, messageClass), the records as its WriteSwfActions.
//
// TTellTargetForm is the tell-target variant of a button form: the events
// and "$tt$" with the target clip, whose timeline runs the action.
//
// Both are templates over an action class (actions/Action.h), which the
// including file has declared.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CExportSwf0;
class CSwfActionBuffer;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

template <class Frame>
class TButtonForm : public Frame
{
public:
    // What tells a button form apart: its record tag, the class its load
    // messages name and its short name.
    struct Form
    {
        const char* tag;
        const char* className;
        UINT shortNameId;
    };

    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override
    {
        (void)pDoc;
        if (!this->SaveFields(out, m_Form.tag))
            return 0;
        return this->SaveEvents(out);
    }
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override
    {
        (void)pDoc;
        this->SetLoadingClass(in, m_Form.className);
        if (!this->LoadFields(in, line, m_Form.className))
            return 0;
        return this->LoadEvents(in, line);
    }
    void WriteSwfActions(CExportSwf0* pWriter) override
    {
        if (pWriter && !this->IsAS3Writer(pWriter))
            this->WriteButtonRecord(pWriter, [&]() { Frame::WriteSwfActions(pWriter); });
    }
    void GetDescription(CString& text) const override
    {
        Frame::GetDescription(text);
        this->AppendEventsToDescription(text);
    }
    void GetShortName(CString& text) const override { text = this->LoadText(m_Form.shortNameId); }

protected:
    explicit TButtonForm(const Form& form) : m_Form(form) {}

private:
    Form m_Form;
};

// Button derives from a TButtonForm; its frame form gives the action as
// SwfActionCode(), the one action record run on the target's timeline.
template <class Button>
class TTellTargetForm : public Button
{
public:
    struct Target
    {
        const char* tag;
        const char* className;
        UINT textId;   // the words before the target
    };

    BOOL AddressesTarget() const override { return TRUE; }
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override
    {
        (void)pDoc;
        return this->SaveTellTarget(out, m_Target.tag);
    }
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override
    {
        (void)pDoc;
        return this->LoadTellTarget(in, line, m_Target.className);
    }
    // ActionSetTarget with the target, then the action.
    void WriteSwfActions(CExportSwf0* pWriter) override
    {
        if (pWriter && !this->IsAS3Writer(pWriter))
            this->WriteButtonRecords(pWriter, [&](CSwfActionBuffer& actions) { this->WriteTargetActions(actions); });
    }
    BOOL Edit(BOOL bNew) override { return this->EditTellTarget(bNew); }
    // The words, the target, the events.
    void GetDescription(CString& text) const override
    {
        text = this->LoadText(m_Target.textId) + this->m_strTarget;
        this->AppendEventsToDescription(text);
    }

protected:
    explicit TTellTargetForm(const Target& target) : m_Target(target) {}

private:
    Target m_Target;
};
