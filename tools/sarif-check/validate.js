// Reads what `sidstar --check` wrote for one tree in SARIF and in JSON Lines
// and fails, saying why, unless:
// - the SARIF is valid against the SARIF 2.1.0 schema (ajv, draft 2020-12,
//   with the schema the SARIF Multitool ships), and each result names its
//   rule by id and index, a relative URI and a start line;
// - every rule the tool lists is the rule of at least one result (the tree
//   has a finding of every kind);
// - every line of the JSON Lines is valid UTF-8 and parses as one JSON
//   object, the findings the same as the SARIF's results, the last line the
//   summary with the same counts as the SARIF run's;
// - the names given in `names.json` (path as the JSON shows it, URI as the
//   SARIF shows it) appear as given.
//
// Usage: node validate.js CHECK.sarif CHECK.jsonl [names.json]
"use strict";
const fs = require("fs");
const path = require("path");
const Ajv2020 = require("ajv/dist/2020");
const addFormats = require("ajv-formats");

const [sarifFile, jsonlFile, namesFile] = process.argv.slice(2);
const problems = [];
const fail = (message) => problems.push(message);

const strictUtf8 = new TextDecoder("utf-8", { fatal: true });
function readUtf8(file) {
  try {
    return strictUtf8.decode(fs.readFileSync(file));
  } catch (error) {
    fail(`${file}: not valid UTF-8 (${error.message})`);
    return new TextDecoder("utf-8").decode(fs.readFileSync(file));
  }
}

const schemaFile = path.join(
  path.dirname(require.resolve("@microsoft/sarif-multitool-linux/package.json")),
  "sarif-2.1.0.json");
const ajv = new Ajv2020({ allErrors: true, strict: false });
addFormats(ajv);
const validateSarif = ajv.compile(JSON.parse(fs.readFileSync(schemaFile, "utf8")));

const sarif = JSON.parse(readUtf8(sarifFile));
if (!validateSarif(sarif)) {
  for (const error of validateSarif.errors) {
    fail(`SARIF schema: ${error.instancePath || "/"} ${error.message}`);
  }
}
if (sarif.runs.length !== 1) fail(`SARIF: ${sarif.runs.length} runs, not 1`);
const run = sarif.runs[0];
const rules = run.tool.driver.rules.map((rule) => rule.id);
const used = new Set();
for (const [i, result] of run.results.entries()) {
  const where = `SARIF result ${i}`;
  if (rules[result.ruleIndex] !== result.ruleId) fail(`${where}: ruleIndex does not name ${result.ruleId}`);
  used.add(result.ruleId);
  const location = result.locations[0].physicalLocation;
  const uri = location.artifactLocation.uri;
  if (/^[a-z]+:|^\/|\\/.test(uri)) fail(`${where}: uri ${uri} is not relative with forward slashes`);
  if (result.ruleId !== "unlisted-folder" && !(location.region && location.region.startLine >= 1)) {
    fail(`${where}: no startLine`);
  }
}
for (const rule of rules) if (!used.has(rule)) fail(`no finding of the rule ${rule} in the tree`);

const lines = readUtf8(jsonlFile).split("\n");
if (lines.pop() !== "") fail("JSON Lines: the last line does not end with a line feed");
const records = [];
for (const [i, line] of lines.entries()) {
  try {
    const record = JSON.parse(line);
    if (record === null || typeof record !== "object" || Array.isArray(record)) throw new Error("not an object");
    records.push(record);
  } catch (error) {
    fail(`JSON Lines line ${i + 1}: ${error.message}`);
  }
}
const summary = records.pop();
if (!summary || summary.type !== "summary") fail("JSON Lines: the last line is no summary");
const findings = records.filter((record) => record.type === "finding");
if (findings.length !== records.length) fail("JSON Lines: a line before the last is no finding");
if (findings.length !== run.results.length) {
  fail(`JSON Lines: ${findings.length} findings, SARIF: ${run.results.length} results`);
}
for (const [i, finding] of findings.entries()) {
  const result = run.results[i] || {};
  const shown = finding.hint ? `${finding.message}; ${finding.hint}` : finding.message;
  if (finding.rule !== result.ruleId || shown !== (result.message || {}).text) {
    fail(`JSON Lines finding ${i + 1} is not SARIF result ${i}: ${JSON.stringify(finding)}`);
  }
  for (const key of ["file", "line", "severity", "rule", "message", "airport"]) {
    if (!(key in finding)) fail(`JSON Lines finding ${i + 1} has no ${key}`);
  }
}
if (summary && JSON.stringify(summary.passes) !== JSON.stringify(run.properties.passes)) {
  fail("JSON Lines summary differs from the SARIF run's counts");
}

if (namesFile) {
  for (const name of JSON.parse(fs.readFileSync(namesFile, "utf8"))) {
    if (!findings.some((finding) => finding.file === name.file)) fail(`no finding names the file ${name.file}`);
    if (!run.results.some((result) => result.locations[0].physicalLocation.artifactLocation.uri === name.uri)) {
      fail(`no result names the URI ${name.uri}`);
    }
  }
}

if (problems.length > 0) {
  for (const problem of problems) console.error(`check-sarif: ${problem}`);
  process.exit(1);
}
console.log(`check-sarif: ${run.results.length} results of ${rules.length} rules valid; ` +
  `${findings.length} JSON Lines findings and the summary read back`);
