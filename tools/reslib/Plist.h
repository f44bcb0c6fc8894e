// XML property lists for the resource tools: a strict reader (it names what is
// wrong and where) and a writer. Values are ordered JSON values: dict -> object,
// array -> array, string/date/data -> string, integer, real, true/false -> bool.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

using PlistValue = nlohmann::ordered_json;

// Parses an XML property list; on failure answers false with a message.
bool parsePlist(const std::string& xml, PlistValue& out, std::string& error);
bool readPlistFile(const std::string& path, PlistValue& out, std::string& error);
std::string writePlist(const PlistValue& root);

// The braced string forms of sizes, points and rectangles ("{w,h}", "{{x,y},{w,h}}").
std::string plistSize(double w, double h);
std::string plistPoint(double x, double y);
std::string plistRect(double x, double y, double w, double h);
// Reads the numbers of such a string in order; answers how many it found.
int parseBracedNumbers(const std::string& s, double* out, int max);
