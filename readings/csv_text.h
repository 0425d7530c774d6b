#pragma once

// The text of a CSV file as spreadsheets and apps write it: its bytes turned
// into UTF-8 whatever they were saved in, cut into records and fields with
// the spreadsheets' quoting, and fields quoted again for writing.
//
// A record ends with CR LF, LF or a lone CR outside quotes. A field that
// begins with '"' runs to the next '"' that is not doubled, line ends
// included ("" stands for one '"'); what follows the closing '"' up to the
// separator belongs to the field. A '"' anywhere else is a character.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 with or without its byte order mark as it is, UTF-16 with its byte
// order mark converted; anything else is Windows-1252, as a spreadsheet on
// a German Windows saves it. A file with the UTF-8 mark whose bytes are not
// all UTF-8 keeps its UTF-8 and takes each stray byte as Windows-1252.
std::string DecodeCsvBytes(std::string_view bytes);
// The same without a copy where the bytes are UTF-8 already: a view of them
// (after the byte order mark), else of `storage`, which holds the conversion.
std::string_view DecodeCsvBytes(std::string_view bytes, std::string& storage);

// The records of a text one after the other, without copying what needs no
// unquoting. What a record gives stays valid until the next one is read;
// the text must outlive the reader.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator);

  // The next record that holds at least one character (blank lines are
  // left out); false at the end of the text.
  bool Next();

  int line() const { return m_line; }  // the line the record begins on, 1 for the first
  // The record as it stands in the text, without its line end.
  std::string_view text() const { return m_record; }
  const std::vector<std::string_view>& fields() const { return m_fields; }
  // A field opened with '"' that no '"' closes: the record runs to the end
  // of the text (less one line end there, which is the record's own) and
  // its fields are not to be trusted.
  bool unclosedQuote() const { return m_unclosed; }

 private:
  // The quoted field at m_position (its opening '"'); false when unclosed.
  bool QuotedField();
  // Where the line that goes on at `from` ends: its CR or LF, or the text's end.
  std::size_t LineEnd(std::size_t from) const;

  std::string_view m_text;
  char m_separator;
  std::size_t m_position = 0;
  int m_nextLine = 1;
  int m_line = 0;
  std::string_view m_record;
  std::vector<std::string_view> m_fields;
  bool m_unclosed = false;
  // Fields whose text had to be unquoted; a deque keeps them in place.
  std::deque<std::string> m_unquoted;
};

struct CsvRecord {
  int line = 0;
  std::string text;
  std::vector<std::string> fields;
  bool unclosedQuote = false;
};

// The records of a text, copied out of a CsvReader; at most maxRecords.
std::vector<CsvRecord> SplitCsvRecords(std::string_view text, char separator,
                                       std::size_t maxRecords = static_cast<std::size_t>(-1));

// ';', '\t', '|' or ',': the one that cuts the first lines into the same
// number of fields (at least two) most often; on a tie the earlier in that
// order, since ',' is also the German decimal separator. ';' when none cuts.
char GuessSeparator(std::string_view text);

// The field as a spreadsheet writes it: in quotes, each '"' doubled, when it
// holds the separator, a '"' or a line end; as it is otherwise.
std::string CsvField(std::string_view text, char separator);
