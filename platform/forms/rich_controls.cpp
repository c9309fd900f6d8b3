/*
 * Keeps the state of three richer controls and reports each change through Notify. The picture box
 * maps user-scale coordinates to twips with ToTwips and records each Line and PSet as a DrawOp
 * until Cls empties the list. The rich-text box keeps its text, a selection and a list of colour
 * ranges that edits shift and SetText drops. The flex grid holds a rows-by-cols table of strings
 * with column widths and alignments, row heights and a current cell whose moves raise LeaveCell,
 * EnterCell and RowColChange.
 */
#include "platform/forms/rich_controls.h"

#include <algorithm>

#include "platform/forms/forms_impl.h"

namespace corvane::forms {

// ---- PictureBox

PictureBox::PictureBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::PictureBox, std::move(name), geometry, index),
      scaleWidth_(geometry.width),
      scaleHeight_(geometry.height) {}

// A reversed axis is allowed: Scale(0, 100, 100, 0) gives a height of -100, so ToTwips puts y =
// 100 at the top (0 twips) and y = 0 at the bottom (Height() twips).
void PictureBox::Scale(double x1, double y1, double x2, double y2) {
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
  Notify(Prop::Other);
}

void PictureBox::ScaleTwips() {
  scaleLeft_ = scaleTop_ = 0;
  // With the scale equal to the box's own size, ToTwips returns its input unchanged.
  scaleWidth_ = Width();
  scaleHeight_ = Height();
  Notify(Prop::Other);
}

std::pair<double, double> PictureBox::ToTwips(double x, double y) const {
  // A zero scale width or height maps every point to 0 instead of dividing by zero. With a scale
  // from 0 to 1000 over a box 2000 twips wide, x = 250 gives 500 twips.
  double tx = scaleWidth_ == 0 ? 0 : (x - scaleLeft_) / scaleWidth_ * Width();
  double ty = scaleHeight_ == 0 ? 0 : (y - scaleTop_) / scaleHeight_ * Height();
  return {tx, ty};
}

void PictureBox::Add(DrawOp op) {
  auto [a, b] = ToTwips(op.x1, op.y1);
  auto [c, d] = ToTwips(op.x2, op.y2);
  op.tx1 = a;
  op.ty1 = b;
  op.tx2 = c;
  op.ty2 = d;
  // Each operation keeps the draw width in force when it was added; a later SetDrawWidth leaves
  // recorded operations as they are.
  op.width = drawWidth_;
  ops_.push_back(op);
  Notify(Prop::Drawing);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, long color) {
  Add(DrawOp{DrawOp::Line, x1, y1, x2, y2, 0, 0, 0, 0, color < 0 ? ForeColor() : color, 1});
  currentX_ = x2;
  currentY_ = y2;
}

void PictureBox::LineTo(double x, double y, long color) { Line(currentX_, currentY_, x, y, color); }

void PictureBox::PSet(double x, double y, long color) {
  Add(DrawOp{DrawOp::Point, x, y, x, y, 0, 0, 0, 0, color < 0 ? ForeColor() : color, 1});
  currentX_ = x;
  currentY_ = y;
}

void PictureBox::Cls() {
  ops_.clear();
  // A renderer that compares this counter sees a clear even when the list has grown back to its
  // old length before it looks.
  ++clears_;
  // The current point returns to the scale's top-left corner.
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
  Notify(Prop::Drawing);
}

void PictureBox::SetDrawWidth(int v) {
  if (v < 1) throw InvalidProperty();
  drawWidth_ = v;
}

// ---- RichTextBox

RichTextBox::RichTextBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::RichTextBox, std::move(name), geometry, index) {}

void RichTextBox::SetText(const std::string& v) {
  bool changed = v != text_;
  text_ = v;
  // Any text set from code drops the selection and all colour ranges; Text and Colors are notified
  // even when the text is the same, but Change fires only when it differs.
  selStart_ = selLength_ = 0;
  colors_.clear();
  Notify(Prop::Text);
  Notify(Prop::Colors);
  if (changed) FireChange();
}

void RichTextBox::SetSelStart(int v) {
  if (v < 0) throw InvalidProperty();
  selStart_ = std::min(v, static_cast<int>(text_.size()));
  selLength_ = 0;
  Notify(Prop::Selection);
}

void RichTextBox::SetSelLength(int v) {
  if (v < 0) throw InvalidProperty();
  // Clamped to what is left after SelStart: with 5 characters and SelStart 3, a length of 10
  // becomes 2.
  selLength_ = std::min(v, static_cast<int>(text_.size()) - selStart_);
  Notify(Prop::Selection);
}

void RichTextBox::SetSelText(const std::string& v) {
  // Ranges after the insertion point move with the text.
  int removed = selLength_;
  int delta = static_cast<int>(v.size()) - removed;
  text_ = text_.substr(0, selStart_) + v + text_.substr(selStart_ + selLength_);
  for (ColorRange& r : colors_)
    if (r.start >= selStart_ + removed) r.start += delta;
  selStart_ += static_cast<int>(v.size());
  selLength_ = 0;
  Notify(Prop::Text);
  Notify(Prop::Colors);
  FireChange();
}

void RichTextBox::SetSelColor(long color) {
  // With nothing selected no range is added.
  if (selLength_ <= 0) return;
  colors_.push_back(ColorRange{selStart_, selLength_, color});
  Notify(Prop::Colors);
}

long RichTextBox::ColorAt(int position) const {
  // Walks from the newest range back so that the last colour set over a character wins.
  for (auto it = colors_.rbegin(); it != colors_.rend(); ++it)
    if (position >= it->start && position < it->start + it->length) return it->color;
  return ForeColor();
}

long RichTextBox::SelColor() const { return ColorAt(selStart_); }

// ---- FlexGrid

FlexGrid::FlexGrid(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::FlexGrid, std::move(name), geometry, index) {
  // Fills the default 2-by-2 table and its widths, heights and alignments.
  Resize();
}

void FlexGrid::Resize() {
  cells_.resize(rows_);
  for (auto& row : cells_) row.resize(cols_);
  // Only new columns and rows get defaults (960 twips wide, 240 high, alignment 0); existing
  // entries keep their values. The current cell is pulled inside the new bounds; with zero rows it
  // becomes -1, which Text answers with an empty string.
  colWidths_.resize(cols_, 960);
  colAlign_.resize(cols_, 0);
  rowHeights_.resize(rows_, 240);
  if (row_ >= rows_) row_ = rows_ - 1;
  if (col_ >= cols_) col_ = cols_ - 1;
  Notify(Prop::Cells);
}

void FlexGrid::SetRows(int v) {
  if (v < 0) throw InvalidProperty();
  rows_ = v;
  Resize();
}

void FlexGrid::SetCols(int v) {
  if (v < 0) throw InvalidProperty();
  cols_ = v;
  Resize();
}

void FlexGrid::MoveTo(int row, int col) {
  // Moving to the cell already current raises no events.
  if (row == row_ && col == col_) return;
  Fire(*this, "LeaveCell", OnLeaveCell);
  row_ = row;
  col_ = col;
  Notify(Prop::Selection);
  Fire(*this, "EnterCell", OnEnterCell);
  Fire(*this, "RowColChange", OnRowColChange);
}

void FlexGrid::SetRow(int v) {
  if (v < 0 || v >= rows_) throw VbError(30009, "Invalid Row value");
  MoveTo(v, col_);
}

void FlexGrid::SetCol(int v) {
  if (v < 0 || v >= cols_) throw VbError(30010, "Invalid Col value");
  MoveTo(row_, v);
}

const std::string& FlexGrid::TextMatrix(int row, int col) const {
  if (row < 0 || row >= rows_) throw VbError(381, "Subscript out of range");
  if (col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  return cells_[row][col];
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& v) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  cells_[row][col] = v;
  Notify(Prop::Cells);
}

std::string FlexGrid::Text() const {
  if (row_ < 0 || col_ < 0 || row_ >= rows_ || col_ >= cols_) return std::string();
  return cells_[row_][col_];
}

void FlexGrid::SetText(const std::string& v) { SetTextMatrix(row_, col_, v); }

int FlexGrid::ColWidth(int col) const { return col >= 0 && col < cols_ ? colWidths_[col] : 0; }
void FlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  colWidths_[col] = twips;
  Notify(Prop::Cells);
}
int FlexGrid::RowHeight(int row) const { return row >= 0 && row < rows_ ? rowHeights_[row] : 0; }
void FlexGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= rows_) throw VbError(381, "Subscript out of range");
  rowHeights_[row] = twips;
  Notify(Prop::Cells);
}
int FlexGrid::ColAlignment(int col) const { return col >= 0 && col < cols_ ? colAlign_[col] : 0; }
void FlexGrid::SetColAlignment(int col, int v) {
  if (col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  colAlign_[col] = v;
  Notify(Prop::Cells);
}
int FlexGrid::CellAlignment(int row, int col) const {
  auto it = cellAlign_.find({row, col});
  // A cell without its own alignment takes its column's.
  return it == cellAlign_.end() ? ColAlignment(col) : it->second;
}
void FlexGrid::SetCellAlignment(int row, int col, int v) {
  cellAlign_[{row, col}] = v;
  Notify(Prop::Cells);
}
int FlexGrid::CellLeft() const {
  int x = 0;
  // Sum of the widths of the columns left of the current one: at column 2 with default widths,
  // 1920 twips.
  for (int c = 0; c < col_; ++c) x += colWidths_[c];
  return x;
}
int FlexGrid::CellTop() const {
  int y = 0;
  for (int r = 0; r < row_; ++r) y += rowHeights_[r];
  return y;
}
void FlexGrid::Clear() {
  // Only the strings are emptied; sizes, widths, heights and alignments stay.
  for (auto& row : cells_)
    for (auto& cell : row) cell.clear();
  Notify(Prop::Cells);
}

}  // namespace corvane::forms
