#include "KerfanDoc.h"

#include "dat/FileNameRule.h"
#include "edit/CellRules.h"
#include "edit/FieldText.h"
#include "edit/ValueRecords.h"

#include <utility>

namespace kerfan {

namespace {

UndoItemInfo ValueRecord(UndoType type, int nComp, int nPoint, std::string value) {
    UndoItemInfo record;
    record.nType = type;
    record.nComp = nComp;
    record.nPoint = nPoint;
    record.strValue = std::move(value);
    return record;
}

// The first point's width and depth times decide its component's creation time.
bool RefreshesComponent(const UndoItemInfo& record) {
    switch (record.nType) {
    case UNDO_MARK:
    case UNDO_DEPTH:
        return true;
    case UNDO_WIDTH_DATE:
    case UNDO_WIDTH_TIME:
    case UNDO_DEPTH_DATE:
    case UNDO_DEPTH_TIME:
        return record.nPoint == 0;
    default:
        return false;
    }
}

// A new date or time part of a point's width (kinds 14, 15) or depth (16, 17) date-time text,
// as the GBK value of its record, when the whole text still fits its field.
EditRefusal PointDateTimeValue(const IMAGEINFO& point, UndoType type, const std::string& utf8,
                               std::string& gbk) {
    const bool bWidth = type == UNDO_WIDTH_DATE || type == UNDO_WIDTH_TIME;
    const bool bDate = type == UNDO_WIDTH_DATE || type == UNDO_DEPTH_DATE;
    const std::string dateTime = bWidth ? point.strWidthTime : point.szDepthTime();
    GbkText part;
    if (const EditRefusal refusal = ToGbkField(utf8, kUnlimitedBytes, part);
        refusal != EditRefusal::None)
        return refusal;
    const std::string next =
        bDate ? DateTimeWithDate(dateTime, part.Bytes()) : DateTimeWithTime(dateTime, part.Bytes());
    if (next.size() > (bWidth ? kWidthTimeBytes : kDepthTimeBytes))
        return EditRefusal::TooLong;
    gbk = part.Bytes();
    return EditRefusal::None;
}

} // namespace

EditRefusal CKerfanDoc::RenameComponent(int nComp, const std::string& utf8Name) {
    if (!Component(nComp))
        return EditRefusal::None;
    if (utf8Name.empty())
        return EditRefusal::EmptyName;
    if (!IsUsableFileName(utf8Name))
        return EditRefusal::UnusableFileName;
    if (utf8Name.size() > kComponentNameBytes)
        return EditRefusal::TooLong;
    if (IsNameTaken(m_arrComponents, Utf8Text::FromUtf8(utf8Name), Component(nComp)))
        return EditRefusal::DuplicateName;
    RecordValueEdit(ValueRecord(UNDO_COMP_NAME, nComp, -1, utf8Name));
    return EditRefusal::None;
}

void CKerfanDoc::SetTestType(int nComp, int nTestType) {
    if (!Component(nComp))
        return;
    UndoItemInfo record = ValueRecord(UNDO_COMP_TYPE, nComp, -1, {});
    record.nValue = nTestType;
    RecordValueEdit(std::move(record));
}

EditRefusal CKerfanDoc::EditComponentText(int nComp, UndoType type, const std::string& utf8,
                                          std::size_t maxBytes) {
    GbkText gbk;
    if (!Component(nComp))
        return EditRefusal::None;
    if (const EditRefusal refusal = ToGbkField(utf8, maxBytes, gbk); refusal != EditRefusal::None)
        return refusal;
    RecordValueEdit(ValueRecord(type, nComp, -1, gbk.Bytes()));
    return EditRefusal::None;
}

EditRefusal CKerfanDoc::SetComponentRemark(int nComp, const std::string& utf8Remark) {
    return EditComponentText(nComp, UNDO_COMP_REMARK, utf8Remark, kRemarkBytes);
}

EditRefusal CKerfanDoc::EditPointText(int nComp, int nPoint, UndoType type,
                                      const std::string& utf8) {
    const IMAGEINFO* point = Point(nComp, nPoint);
    if (!point)
        return EditRefusal::None;
    std::string value;
    EditRefusal refusal = EditRefusal::None;
    if (type == UNDO_POINT_NAME || type == UNDO_POINT_REMARK) {
        GbkText text;
        refusal = ToGbkField(utf8, type == UNDO_POINT_NAME ? kPointNameBytes : kRemarkBytes, text);
        if (refusal == EditRefusal::None && type == UNDO_POINT_NAME &&
            IsNameTaken(Component(nComp)->arrPoints, text, point))
            return EditRefusal::DuplicateName;
        value = text.Bytes();
    } else {
        refusal = PointDateTimeValue(*point, type, utf8, value);
    }
    if (refusal != EditRefusal::None)
        return refusal;
    RecordValueEdit(ValueRecord(type, nComp, nPoint, std::move(value)));
    return EditRefusal::None;
}

EditRefusal CKerfanDoc::RenamePoint(int nComp, int nPoint, const std::string& utf8Name) {
    return EditPointText(nComp, nPoint, UNDO_POINT_NAME, utf8Name);
}

void CKerfanDoc::SetDepth(int nComp, int nPoint, const std::string& text) {
    if (Point(nComp, nPoint))
        RecordValueEdit(
            ValueRecord(UNDO_DEPTH, nComp, nPoint, DepthRecordValue(DepthFromText(text))));
}

EditRefusal CKerfanDoc::SetWidthDate(int nComp, int nPoint, const std::string& date) {
    return EditPointText(nComp, nPoint, UNDO_WIDTH_DATE, date);
}

EditRefusal CKerfanDoc::SetWidthTime(int nComp, int nPoint, const std::string& time) {
    return EditPointText(nComp, nPoint, UNDO_WIDTH_TIME, time);
}

EditRefusal CKerfanDoc::SetDepthDate(int nComp, int nPoint, const std::string& date) {
    return EditPointText(nComp, nPoint, UNDO_DEPTH_DATE, date);
}

EditRefusal CKerfanDoc::SetDepthTime(int nComp, int nPoint, const std::string& time) {
    return EditPointText(nComp, nPoint, UNDO_DEPTH_TIME, time);
}

EditRefusal CKerfanDoc::SetPointRemark(int nComp, int nPoint, const std::string& utf8Remark) {
    return EditPointText(nComp, nPoint, UNDO_POINT_REMARK, utf8Remark);
}

EditRefusal CKerfanDoc::SetValue(int nComp, int nPoint, UndoType type, const std::string& utf8) {
    switch (type) {
    case UNDO_COMP_NAME:
        return RenameComponent(nComp, utf8);
    case UNDO_COMP_TYPE:
        SetTestType(nComp, TestTypeFromText(utf8));
        return EditRefusal::None;
    case UNDO_COMP_REMARK:
        return SetComponentRemark(nComp, utf8);
    case UNDO_DEPTH:
        SetDepth(nComp, nPoint, utf8);
        return EditRefusal::None;
    case UNDO_POINT_NAME:
    case UNDO_WIDTH_DATE:
    case UNDO_WIDTH_TIME:
    case UNDO_DEPTH_DATE:
    case UNDO_DEPTH_TIME:
    case UNDO_POINT_REMARK:
        return EditPointText(nComp, nPoint, type, utf8);
    default: // no text edits a mark or a whole object
        return EditRefusal::None;
    }
}

void CKerfanDoc::RecordValueEdit(UndoItemInfo record) {
    // Applied, the record holds the value it replaced; an edit that changed nothing is no step.
    NoticeHold hold(*this);
    if (ApplyValueRecord(record))
        m_history.Record(std::move(record));
}

bool CKerfanDoc::ApplyValueRecord(UndoItemInfo& record) {
    if (record.nType == UNDO_MARKS)
        return ApplyMarkPairs(record);
    COMPOTENT* component = MutableComponent(record.nComp);
    const bool bPoint = IsPointValue(record.nType);
    if (!component || (bPoint && !Point(record.nComp, record.nPoint)))
        return false;
    if (record.nType == UNDO_MARK)
        SwapMark(*component->arrPoints[static_cast<std::size_t>(record.nPoint)], record);
    else if (!SwapValue(*component, record))
        return false;
    if (RefreshesComponent(record))
        Recompute(*component);
    if (bPoint)
        Notify({DocChange::PointChanged, record.nComp, record.nPoint});
    else
        Notify({DocChange::ComponentChanged, record.nComp});
    return true;
}

} // namespace kerfan
