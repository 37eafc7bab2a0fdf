-- Heading labels are authored into three staging tables, one line per
-- heading group, and turned into Labels rows by 049_labels_build.sql:
--
--   grid_rows(t, r, col, mcol, span, caps)  row headings of a grid table: the
--       '|'-separated captions stand for consecutive table rows from r on, each
--       `span` rows high, in unit column `col`, `mcol` unit columns wide;
--   heads(t, hrow, c, span, hspan, cap, full)  column headings over table
--       columns c .. c+span-1 (data columns counted from 1 after the heading
--       columns of a list table), on heading unit row `hrow`, `hspan` rows high;
--       `cap` is the short caption, `full` the full text;
--   list_cols(t, k, col, mcol, template, title)  heading column k of a list
--       table: its place in title units, the caption of the data-row template
--       label and the title label above it;
--   list_groups(t, col, mcol, title)  a group title over several heading
--       columns of a list table, on the upper heading row;
--   list_rows(t, r, caps)  the captions of total row r of a list table, one
--       per heading column. These texts are stored into the total rows when a
--       sheet is created.
--
-- Every table has two heading unit rows.

CREATE TEMP TABLE grid_rows (t TEXT, r INTEGER, col INTEGER, mcol INTEGER, span INTEGER, caps TEXT);
CREATE TEMP TABLE heads (t TEXT, hrow INTEGER, c INTEGER, span INTEGER, hspan INTEGER, cap TEXT, full TEXT);
CREATE TEMP TABLE list_cols (t TEXT, k INTEGER, col INTEGER, mcol INTEGER, template TEXT, title TEXT);
CREATE TEMP TABLE list_rows (t TEXT, r INTEGER, caps TEXT);
CREATE TEMP TABLE list_groups (t TEXT, col INTEGER, mcol INTEGER, title TEXT);
