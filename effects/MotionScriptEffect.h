// CMotionScriptEffect: the base of every scripted effect (text effects,
// motion scripts, 3D effects, filters, preloaders, the XML-described
// effects). It owns the effect's typed parameters, through which the effect
// dialogs show and edit its settings as rows of a parameter list, and
// offers the builders and readers that turn settings into parameters and
// edited rows back into settings.
//
// A builder creates one parameter under a fixed title (its string-table
// id, which is also the parameter's id), appends it to the effect, then
// gives it its choices, its value and its range. A reader looks up the
// row of that id in the list and stores the row's value into the setting;
// with no such row the setting stays as it is. Builders only append:
// building twice without DeleteParameters in between gives every row
// twice. The parameters are never saved with the effect.
#pragma once

#include "effects/Effect.h"
#include "platform/Collections.h"

#include <initializer_list>

class CMotionScriptParmList;
class CParameter;

class CMotionScriptEffect : public CEffect
{
    DECLARE_DYNAMIC(CMotionScriptEffect)
public:
    CMotionScriptEffect() = default;
    ~CMotionScriptEffect() override;
    CMotionScriptEffect(const CMotionScriptEffect&) = delete;
    CMotionScriptEffect& operator=(const CMotionScriptEffect&) = delete;

    BOOL IsMotionScript() const override { return 1; }

    int GetParameterCount() const override { return m_Parameters.GetSize(); }
    // None for an index outside the parameters.
    CParameter* GetParameter(int index) const override;
    void AddParameter(CParameter* pParameter) override;
    // Deletes every parameter, the last first.
    void DeleteParameters() override;
    // Removes and deletes the first entry of the parameter; 0 when absent.
    BOOL RemoveParameter(CParameter* pParameter) override;
    BOOL RemoveParameterAt(int index) override;

    // --- the builders, in the order their rows usually appear
    virtual void AddSpeedFactorParameter(float f);
    virtual void AddSpeedFramesParameter(float f);
    virtual void AddSpeed50Parameter(float f);
    virtual void AddSpeed70Parameter(float f);
    virtual void AddSpeed1000Parameter(float f);
    virtual void AddSpinAxisParameter(LPCTSTR axis);
    virtual void AddSpinsPerCharacterParameter(int n);
    virtual void AddDirectionOfEffectParameter(int reverse, int random);
    virtual void AddCharacterSequencingParameter(int n);
    virtual void AddPauseBetweenCharactersParameter(int n);
    virtual void AddLoopParameter(int n);
    virtual void AddPauseBetweenLoopsParameter(int n);
    virtual void AddGravityParameter(float f);
    virtual void AddDragCoefficientParameter(float f);
    virtual void AddBounceCoefficientParameter(float f);
    virtual void AddMaxBounceHeightParameter(int n);
    virtual void AddHeightOfEffectParameter(int n);
    virtual void AddHorizontalScaleAmplitudeParameter(int n);
    virtual void AddVerticalScaleAmplitudeParameter(int n);
    virtual void AddHorizontalPositionAmplitudeParameter(int n);
    virtual void AddVerticalPositionAmplitudeParameter(int n);
    virtual void AddDecodesPerCharacterParameter(int n);
    virtual void AddInitialScaleParameter(int n);
    virtual void AddFinalScaleParameter(int n);
    virtual void AddInitialTransparencyParameter(int n);
    virtual void AddInitialAngleParameter(int n);
    virtual void AddInitialVerticalOffsetParameter(int n);
    virtual void AddInitialHorizontalOffsetParameter(int n);
    virtual void AddInitialOffsetParameter(int n);
    virtual void AddInitialVerticalScaleParameter(int n);
    virtual void AddInitialHorizontalScaleParameter(int n);
    virtual void AddEllipseSemimajorAxisParameter(int n);
    virtual void AddEllipseSemiminorAxisParameter(int n);
    virtual void AddInitialPolarAngleParameter(int n);
    virtual void AddFinalPolarAngleParameter(int n);
    virtual void AddInitialCharacterTiltParameter(int n);
    virtual void AddMaxVerticalOffsetParameter(int n);
    virtual void AddMaxVerticalScaleParameter(int n);
    virtual void AddMaxHorizontalScaleParameter(int n);
    virtual void AddPauseBeforeZoomOutParameter(int n);
    virtual void AddReverseEffectParameter(int n);
    virtual void AddIntegerSpeedFramesParameter(int n);
    virtual void AddFramesBetweenCharactersParameter(int n);
    virtual void AddFlowDirectionParameter(int n);
    virtual void AddAfterImageDelayParameter(int n);
    virtual void AddAfterImageTransparencyParameter(float f);
    virtual void AddLoopWithPauseParameters(int pause);
    virtual void AddShadowOffsetParameter(int n);
    virtual void AddShadowDirectionParameter(int n);
    virtual void AddShadowTransparencyParameter(int n);
    virtual void AddLinearSpeedParameter(int n);
    virtual void AddBlindsSizeParameter(int n);
    virtual void AddMaximumAmplitudeParameter(int n);
    virtual void AddEffectColorParameter(int n);
    virtual void AddColor1Parameter(int n);
    virtual void AddColor2Parameter(int n);
    virtual void AddTransparency1Parameter(int n);
    virtual void AddTransparency2Parameter(int n);
    virtual void AddSpectrumSizeParameter(int n);
    virtual void AddSpectrumStartParameter(int n);
    virtual void AddRainbowSpectrumParameter(int n);
    virtual void AddVerticalEffectParameter(int n);
    virtual void AddCycleSpeedParameter(int n);
    virtual void AddCycleSpeed2Parameter(int n);
    virtual void AddColorDueToEffectParameter(int n);
    virtual void AddVisibleCharactersParameter(int n);
    virtual void AddStartBlankParameter(int n);
    virtual void AddOriginalTextVisibleParameter(int n);
    virtual void AddAlphaDecreaseSpeedParameter(int n);
    virtual void AddPixelSpeedParameter(int n);
    virtual void AddAxisDirectionParameter(int n);
    virtual void AddSpaceBetweenColumnsParameter(int n);
    virtual void AddFadeInParameter(int n);
    virtual void AddRotationMotionParameter(int n);
    virtual void AddOriginateFromCenterParameter(int n);
    virtual void AddMinimumOffsetParameter(int n);
    virtual void AddMaximumOffsetParameter(int n);
    virtual void AddRightToLeftParameter(int n);
    virtual void AddAngleParameter(int n);
    virtual void AddWidthParameter(int n);
    virtual void AddCyclesParameter(int n);
    virtual void AddZoomInParameter(int n);
    virtual void AddNumberOfRotationsParameter(float f);
    virtual void AddReverseRotationParameter(int n);
    virtual void AddAngleOfEntryParameter(int n);
    virtual void AddMarginParameter(int n);
    virtual void AddBackgroundColorParameter(int n);
    virtual void AddBackgroundTransparencyParameter(int n);
    virtual void AddDoubleFlamesInHeightParameter(int n);
    virtual void AddCalmFlamesParameter(int n);
    virtual void AddInvertedSpreadPercentParameter(int value, int id, LPCTSTR spread);
    virtual void AddInvertedPercentParameter(int value, int id);
    virtual void AddTransparencyParameter(int n);
    virtual void AddYXRatioParameter(float f);
    virtual void AddQuickReturnParameter(int n);
    virtual void AddDistanceParameter(int n);
    virtual void AddEffectAngleParameter(int n);
    virtual void AddRotateParameter(int n);
    virtual void AddHorizontalOffsetParameter(int n);
    virtual void AddVerticalOffsetParameter(int n);
    virtual void AddEffectIntensityParameter(int n);
    virtual void AddEffectScaleParameter(int n);
    virtual void AddFourPartEffectParameter(int n);
    virtual void AddZoomMaskParameter(int n);
    virtual void AddRotateDegreesParameter(int n);
    virtual void AddRowsParameter(int n);
    virtual void AddColumnsParameter(int n);
    virtual void AddShapeParameter(int n);
    virtual void AddExtendedShapeParameter(int n);
    virtual void AddVariableBlockSizeParameter(int n);
    virtual void AddSnakeDirectionParameter(int n);
    virtual void AddMouseSensitiveParameter(int n);
    virtual void AddStrongnessOfEffectParameter(int n);
    virtual void AddMotionPathParameter(int n);
    virtual void AddMaximumRadiusParameter(int n);
    virtual void AddUseCenterParameter(int n);
    virtual void AddMotionPathFlipParameter(int n);
    virtual void AddScalingParameter(int n);
    virtual void AddNumberOfFramesToFadeParameter(int n);
    virtual void AddNumberOfFramesForMaxAlphaParameter(int n);
    virtual void AddWipeInDirectionParameter(int n);
    virtual void AddWipeOutDirectionParameter(int n);
    virtual void AddNumberOfFramesForWipeParameter(int n);
    virtual void AddBarTransparencyParameter(int n);
    virtual void AddMaskWidthAndHeightEqualParameter(int n);
    virtual void AddRotateMaskParameters(int degrees);
    virtual void AddRadiusParameter(int n);
    virtual void AddStartingAngleParameter(int n);
    virtual void AddFinalAngleParameter(int n);
    virtual void AddTrailMotionParameter(int n);
    virtual void AddRotationSpeedParameter(int n);
    virtual void AddSymbolLibraryLinkageIdParameter(LPCTSTR linkage);
    virtual void AddTimeOfFirstEmissionParameter(float f);
    virtual void AddMinTimeBetweenEmissionsParameter(float f);
    virtual void AddTimeOfLastEmissionParameter(float f);
    virtual void AddChangeInMinTimeAfterEachEmissionParameter(float f);
    virtual void AddMinXVelocityParameter(float f);
    virtual void AddMaxXVelocityParameter(float f);
    virtual void AddMinYVelocityParameter(float f);
    virtual void AddMaxYVelocityParameter(float f);
    virtual void AddMinParticleLifetimeParameter(float f);
    virtual void AddMaxParticleLifetimeParameter(float f);
    virtual void AddCursorBlinkParameters(int period);
    virtual void AddCursorVisibilityParameter(int n);
    virtual void AddSpreadIntegerParameter(int value, int id, int minimum, int maximum, LPCTSTR spread);
    virtual void AddIntegerParameter(int value, int id, int minimum, int maximum);
    virtual void AddUnrangedIntegerParameter(int value, int id);
    virtual void AddYesNoParameter(int value, int id);
    virtual void AddFalseTrueParameter(int value, int id);
    virtual void AddColorParameter(int color, int id);
    virtual void AddNumberParameter(float value, int id, float minimum, float maximum, LPCTSTR format);

    // --- the readers
    virtual void ReadPauseBetweenLoopsParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSpinsPerCharacterParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadPauseBetweenCharactersParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSpeedFactorParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadSpeedFramesParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadSpeed50Parameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadSpeed70Parameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadSpeed1000Parameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadSpinAxisParameter(CMotionScriptParmList* pList, CString* pAxis);
    virtual void ReadDirectionOfEffectParameter(CMotionScriptParmList* pList, int* pReverse, int* pRandom);
    virtual void ReadCharacterSequencingParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadLoopParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadGravityParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadDragCoefficientParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadBounceCoefficientParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadMaxBounceHeightParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadHeightOfEffectParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadHorizontalScaleAmplitudeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadVerticalScaleAmplitudeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadHorizontalPositionAmplitudeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadVerticalPositionAmplitudeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadDecodesPerCharacterParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFinalScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialTransparencyParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialVerticalOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialHorizontalOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialVerticalScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialHorizontalScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadEllipseSemimajorAxisParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadEllipseSemiminorAxisParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialPolarAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFinalPolarAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadInitialCharacterTiltParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaxVerticalOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaxVerticalScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaxHorizontalScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadPauseBeforeZoomOutParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadReverseEffectParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadIntegerSpeedFramesParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFramesBetweenCharactersParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFlowDirectionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadAfterImageDelayParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadAfterImageTransparencyParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadLoopWithPauseParameters(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaximumAmplitudeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadShadowOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadShadowDirectionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadShadowTransparencyParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadLinearSpeedParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadBlindsSizeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadEffectColorParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadColor1Parameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadColor2Parameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadTransparency1Parameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadTransparency2Parameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadCycleSpeed2Parameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadCycleSpeedParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSpectrumSizeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSpectrumStartParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRainbowSpectrumParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadVerticalEffectParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadColorDueToEffectParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadVisibleCharactersParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadStartBlankParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadOriginalTextVisibleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadAlphaDecreaseSpeedParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadPixelSpeedParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadAxisDirectionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSpaceBetweenColumnsParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFadeInParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRotationMotionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadOriginateFromCenterParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMinimumOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaximumOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRightToLeftParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadWidthParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadCyclesParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadZoomInParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadNumberOfRotationsParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadReverseRotationParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadAngleOfEntryParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMarginParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadBackgroundColorParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadBackgroundTransparencyParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadDoubleFlamesInHeightParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadCalmFlamesParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadTextParameter(CMotionScriptParmList* pList, int id, CString* pText);
    virtual void ReadInvertedPercentParameter(CMotionScriptParmList* pList, int* pValue, int id);
    virtual void ReadTransparencyParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadYXRatioParameter(CMotionScriptParmList* pList, float* pValue);
    virtual void ReadQuickReturnParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadDistanceParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadEffectAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRotateParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadHorizontalOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadVerticalOffsetParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadEffectIntensityParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadEffectScaleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFourPartEffectParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadZoomMaskParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRotateDegreesParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRowsParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadColumnsParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadShapeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadVariableBlockSizeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadDirectionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMouseSensitiveParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadStrongnessOfEffectParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMotionPathParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaximumRadiusParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadUseCenterParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMotionPathFlipParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadScalingParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadNumberOfFramesToFadeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadNumberOfFramesForMaxAlphaParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadWipeInDirectionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadWipeOutDirectionParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadNumberOfFramesForWipeParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadBarTransparencyParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadMaskWidthAndHeightEqualParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRotateMaskParameters(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRadiusParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadStartingAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadFinalAngleParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadRotationSpeedParameter(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSymbolLibraryLinkageIdParameter(CMotionScriptParmList* pList, CString* pLinkage);
    virtual void ReadCursorBlinkParameters(CMotionScriptParmList* pList, int* pValue);
    virtual void ReadSpreadIntegerParameter(CMotionScriptParmList* pList, int* pValue, int id, CString* pSpread);
    virtual void ReadIntegerParameter(CMotionScriptParmList* pList, int* pValue, int id);
    virtual void ReadNumberParameter(CMotionScriptParmList* pList, float* pValue, int id);
    virtual void ReadChoiceParameter(CMotionScriptParmList* pList, int* pValue, int id);
    virtual void ReadColorParameter(CMotionScriptParmList* pList, int* pColor, int id);

    // A number as a builder with format makes it: the value formatted,
    // then trailing zeros after the point, leading blanks and a trailing
    // point removed ("%#4.1f" turns 2.0 into "2", 2.5 into "2.5").
    static CString TrimNumberText(const CString& text);

protected:
    // A number whose value text is f formatted as it stands (not trimmed).
    void AddFormattedNumberParameter(float f, int id, float minimum, float maximum, LPCTSTR format);
    // A choice of literal texts with the index selected.
    void AddChoiceParameter(int index, int id, std::initializer_list<LPCTSTR> choices);
    // A choice of string-table texts with the index selected.
    void AddTableChoiceParameter(int index, int id, std::initializer_list<UINT> choices);
    // The threshold choices: the index the member selects, the member the
    // selected index stands for (the table's row of the builder).
    void AddThresholdParameter(int row, double member);
    void ReadThresholdParameter(CMotionScriptParmList* pList, int row, float* pValue);

private:
    CTypedPtrArray<CObArray, CParameter*> m_Parameters;
};

// The choices whose index follows the member by thresholds: "f up to X
// gives k", tested in order, the first match deciding, else a last index;
// each index stands for one member value.
struct QxThresholdChoice
{
    const char* builder;
    int titleId;
    BOOL bLevelList;          // the level list, else the speed list
    double bounds[4];
    int indices[4];
    int elseIndex;
    double values[5];
};
// The table, and the index a member selects in its row.
const QxThresholdChoice* QxThresholdChoices(int* pCount);
int QxThresholdIndex(const QxThresholdChoice& row, double member);
