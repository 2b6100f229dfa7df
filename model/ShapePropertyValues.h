// ShapePropertyValues: what the properties panel shows for the selection of
// the current key frame, gathered in one record. The panel sets the start
// values (SetStartValues), offers the record to every per-frame shape of the
// frame in order (ShapeByFrame::FillPropertyValues) and then reads it: the
// kind flags choose the panel's dialog, the other fields fill its rows.
//
// Each shape merges itself: the first merged shape sets a value, each later
// one confirms it or turns it into its mixed form. The conventions:
//   all-kind flag  1 while every merged shape is of the kind;
//   any flag       set by the first merged shape for which it holds;
//   tri-state      -1 unset, 0 or 1 as the shapes agree, 2 mixed;
//   choice         -1 unset, an index, or the field's mixed value;
//   text           "-1" unset, the shapes' common text, or a mixed word
//                  ("mixed", "mixed colors", "mixed type", "mixed specs");
//                  texts that stay empty or unset become "none".
// A colour text is "#" and the decimal value of alpha << 24 | red << 16 |
// green << 8 | blue; its companion COLORREF field keeps the first colour.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

struct ShapePropertyValues
{
    // A new record holds the start values.
    ShapePropertyValues() { SetStartValues(); }

    // Every text "-1", every tri-state and choice -1, every all-kind flag 1,
    // every any flag and the shape count 0. The reserved fields belong to
    // the panel and are left alone.
    void SetStartValues();

    // Kind flags.
    int m_bAllPlainShapes;
    int m_bAllTexts;
    int m_bAllTextFields;
    int m_bAllMovieClips;
    int m_bAllSwfObjects;
    int m_bAllVideoClips;
    int m_bAllGifClips;
    int m_bAll3DClips;
    int m_bAllScrollBars;
    int m_bAllPushButtons;
    int m_bAllCheckBoxes;
    int m_bAllListBoxes;
    int m_bAllComboBoxes;
    int m_bAllUnusedKind;
    int m_bAllSliders;
    int m_bAllScrollPanes;
    int m_bAllSlideShows;
    int m_bAllMediaPlayers;
    int m_bAllColorPickers;
    int m_bAllDateChoosers;
    int m_bAllKnobs;
    int m_bAllRichTextEditors;
    int m_bAllSpectrumAnalyzers;
    int m_bAllMenus;
    int m_bAllTrees;
    int m_bAllWindows;
    int m_bAllDivs;
    int m_bAllJQueryWidgets;
    int m_bAllJQueryButtons;
    int m_bAllJQueryTexts;
    int m_bAllJQueryToolbars;
    int m_bAllJQueryListViews;
    int m_bAllJQueryNavbars;
    int m_bAllJQueryTextInputs;
    int m_bAllJQueryCheckBoxes;
    int m_bAllJQueryRadioBoxes;
    int m_bAllJQueryContainers;
    int m_bAllGroups;
    int m_bAllButtons;
    // Every object is a symbol or a group whose definition is marked a
    // button: its has-states flag stands even though it is no placed button.
    int m_bAllButtonSymbols;
    int m_bAnyBonesShape;
    int m_bAnyGlyph;
    int m_bAnyUnlinkedNonButton;
    int m_bAnyUnlinkedNonMask;

    // States, choices, counts and companion values.
    int m_nFilled;
    int m_nClosed;
    int m_nBorderWidthChoice;       // 0..10, mixed 11
    int m_nButton;
    int m_nHasStates;
    int m_nHasSkeleton;
    int m_nSymbol;
    int m_nHitAreaChoice;           // 100, 125 .. 200 percent as 0..4, mixed 5
    int m_nBodyTransparency;        // companion of m_strFill
    int m_nBorderTransparency;      // companion of m_strBorderColor
    int m_nShapeCount;              // shapes merged
    int m_nHasLineBreaks;
    int m_nLineSpacingChoice;       // 60 .. 160 percent as 0..10, mixed 11
    int m_nAlignmentChoice;         // texts 0..3 (mixed 4), slide shows 0..2 (mixed 3)
    int m_nSmoothMotion;
    int m_nMask;
    int m_nFieldReadOnly;
    int m_nFieldXs;
    int m_nFieldBorder;
    int m_nWordWrap;
    int m_nFieldMultiline;
    int m_nFieldScrollBar;
    int m_nFieldPassword;
    int m_nFieldHtml;
    int m_nComponentGrk;
    int m_nComponentLik;
    int m_nComponentShk;
    int m_nVersionChoice;           // 0..2, mixed 3
    int m_nPaneMp;
    int m_nAhChoice;
    int m_nMultiSelect;             // 0..1, mixed 2
    int m_nOrientation;             // horizontal 0, vertical 1, mixed 2
    int m_nSymbolBc;
    int m_nSlideShowNa;
    int m_nBevelOn;
    int m_nDsChoice;                // 0, 10, 20, 30 as 0..3, mixed 4
    int m_nLoopChoice;
    int m_nSsChoice;                // 0..2, mixed 3
    int m_nMediaSb;
    int m_nSmChoice;                // 0..3, mixed 4
    int m_nAnalyzerAgl;
    int m_nAnalyzerSba;
    int m_nUf;
    int m_nSwfEm;

    // Texts, first block.
    CString m_str3dRx;
    CString m_str3dRy;
    CString m_str3dCx;
    CString m_str3dCy;
    CString m_str3dCz;
    CString m_strMaskDepth;
    CString m_str3dScale;
    CString m_str3dTf;
    CString m_str3dTc;
    CString m_strBevelSpecs;
    CString m_strSliderSpecs;
    CString m_strFont;
    CString m_strEmbedFonts;
    CString m_strMaxLength;
    CString m_strBorderStyle;
    CString m_strFill;
    CString m_strBorderColor;
    CString m_strText;
    CString m_strActions;
    CString m_strSounds;
    CString m_strDropShadow;
    CString m_strTransitions;
    CString m_strSpinRotates;
    CString m_strMotionScripts;
    CString m_str3dEffects;
    CString m_strFilters;
    CString m_strFiltersV10;
    CString m_strBlendMode;
    CString m_strSource;
    CString m_strLibraryClip;
    CString m_strReserved1;         // the panel's own
    CString m_strTransparency;
    CString m_strName;
    CString m_strFieldScrollSpecs;
    CString m_strDocumentation;
    CString m_strExtras;

    // Companion colours.
    COLORREF m_crBody;
    COLORREF m_crBorder;
    COLORREF m_crComponentArk;
    COLORREF m_crComponentBgk;
    COLORREF m_crComponentBrk;
    COLORREF m_crComponentChk;
    COLORREF m_crComponentFak;
    COLORREF m_crReserved = 0;      // the panel's own
    COLORREF m_crComponentSbk;
    COLORREF m_crComponentStk;
    COLORREF m_crComponentSek;
    COLORREF m_crComponentTck;
    COLORREF m_crComponentTsk;
    COLORREF m_crTbg;
    COLORREF m_crColor1;
    COLORREF m_crColor2;

    // Texts, second block.
    CString m_strComponentArk;
    CString m_strComponentBgk;
    CString m_strComponentBrk;
    CString m_strComponentChk;
    CString m_strComponentFak;
    CString m_strReserved2;         // the panel's own
    CString m_strComponentSbk;
    CString m_strComponentStk;
    CString m_strComponentSek;
    CString m_strComponentTck;
    CString m_strColor1;
    CString m_strColor2;
    CString m_strComponentTsk;
    CString m_strTbg;
    CString m_strType;
    CString m_strVariableName;
    CString m_strMorphHints;
    CString m_strEase;
    CString m_strMotionPath;
    CString m_strPosition;
    CString m_strMediaSd;
    CString m_strMediaFt;
    CString m_strMediaAv;
    CString m_strMediaColors;
    CString m_strSkin;
    CString m_str3dSq;
    CString m_str3dLp;
};
