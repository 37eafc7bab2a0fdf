#pragma once

class QMdiArea;

// A child window of the area that becomes active with no control of its
// own focused gets the first control in its tab order that takes the focus,
// once the step that activated it has ended: the control its opener or its
// way back chose wins, and the first key lands in the window wherever
// neither chose one.
void watchActivationsForFirstFocus(QMdiArea* area);
