#pragma once
// The controls that hold more than a text: the picture box with its user scale and drawing, the
// rich-text box with coloured ranges, and the flex grid.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"

namespace corvane::forms {

// One drawing operation of a picture box, in user coordinates and in twips inside the box.
struct DrawOp {
  enum Type { Line, Cls, Point } type = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // user scale
  double tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;  // twips from the box's top-left corner
  long color = 0;
  int width = 1;
};

class PictureBox : public Control {
 public:
  PictureBox(Form* form, std::string name, Rect geometry, int index = -1);
  // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
  void Scale(double x1, double y1, double x2, double y2);
  void ScaleTwips();  // back to twips from the top-left corner
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const { return scaleWidth_; }
  double ScaleHeight() const { return scaleHeight_; }
  // Line (x1, y1)-(x2, y2), colour; color < 0 draws in ForeColor. The end becomes the current point.
  void Line(double x1, double y1, double x2, double y2, long color = -1);
  // Line -(x, y): from the current point.
  void LineTo(double x, double y, long color = -1);
  void PSet(double x, double y, long color = -1);
  void Cls();
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double v) { currentX_ = v; }
  void SetCurrentY(double v) { currentY_ = v; }
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int v);
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = v; }
  // Everything drawn since the last Cls, in order.
  const std::vector<DrawOp>& Drawing() const { return ops_; }
  // How many times the box has been cleared: a renderer that keeps what it has drawn of Drawing()
  // knows by it when to start again.
  std::uint64_t Clears() const { return clears_; }
  std::pair<double, double> ToTwips(double x, double y) const;

 private:
  void Add(DrawOp op);
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_, scaleHeight_;
  double currentX_ = 0, currentY_ = 0;
  int drawWidth_ = 1;
  bool autoRedraw_ = false;
  std::vector<DrawOp> ops_;
  std::uint64_t clears_ = 0;
};

struct ColorRange {
  int start = 0;
  int length = 0;
  long color = 0;
};

class RichTextBox : public Control {
 public:
  RichTextBox(Form* form, std::string name, Rect geometry, int index = -1);
  void SetText(const std::string& v) override;  // clears the colours
  int SelStart() const { return selStart_; }
  void SetSelStart(int v);
  int SelLength() const { return selLength_; }
  void SetSelLength(int v);
  void SetSelText(const std::string& v);
  // Colours the selected characters.
  void SetSelColor(long color);
  long SelColor() const;
  // Colour ranges in the order they were set; later ranges win where they overlap.
  const std::vector<ColorRange>& Colors() const { return colors_; }
  // Colour of one character (ForeColor where no range covers it).
  long ColorAt(int position) const;
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v; Notify(Prop::Locked); }

 private:
  int selStart_ = 0, selLength_ = 0;
  std::vector<ColorRange> colors_;
  bool locked_ = false;
};

class FlexGrid : public Control {
 public:
  FlexGrid(Form* form, std::string name, Rect geometry, int index = -1);
  int Rows() const { return rows_; }
  void SetRows(int v);
  int Cols() const { return cols_; }
  void SetCols(int v);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int v) { fixedRows_ = v; Notify(Prop::Cells); }
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int v) { fixedCols_ = v; Notify(Prop::Cells); }
  int Row() const { return row_; }
  int Col() const { return col_; }
  // Moving the current cell raises LeaveCell before and EnterCell and RowColChange after.
  void SetRow(int v);
  void SetCol(int v);
  // Both at once, with one LeaveCell/EnterCell pair (a click on a cell).
  void MoveTo(int row, int col);
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& v);
  std::string Text() const override;  // current cell
  void SetText(const std::string& v) override;
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int v);
  int CellAlignment(int row, int col) const;
  void SetCellAlignment(int row, int col, int v);
  // Position and size of the current cell in twips inside the grid.
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const { return ColWidth(col_); }
  int CellHeight() const { return RowHeight(row_); }
  void Clear();  // empties every cell
  bool AllowUserResizing() const { return allowResizing_; }
  void SetAllowUserResizing(bool v) { allowResizing_ = v; }
  std::function<void()> OnEnterCell, OnLeaveCell, OnRowColChange;

 private:
  void Resize();
  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1, row_ = 1, col_ = 1;
  std::vector<std::vector<std::string>> cells_;
  std::vector<int> colWidths_, rowHeights_, colAlign_;
  std::map<std::pair<int, int>, int> cellAlign_;
  bool allowResizing_ = false;
};

}  // namespace corvane::forms
