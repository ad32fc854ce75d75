// Validates FHIR R4 JSON files against HL7's FHIR JSON schema, as the validator package bundles
// it: offline, from the node_modules folder given.
//   node validate_fhir.js NODE_MODULES FILE...
// Prints each invalid file with its errors, then "N valid, M invalid"; exits 1 when any is
// invalid.
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, ...files] = process.argv.slice(2);
const Validator = require(path.resolve(modules, '@asymmetrik', 'fhir-json-schema-validator'));
const validator = new Validator();
let invalid = 0;
for (const file of files) {
  const errors = validator.validate(JSON.parse(fs.readFileSync(file, 'utf8')));
  if (errors.length > 0) {
    invalid += 1;
    console.log(`${file}: ${JSON.stringify(errors)}`);
  }
}
console.log(`${files.length - invalid} valid, ${invalid} invalid`);
process.exit(invalid > 0 || files.length === 0 ? 1 : 0);
