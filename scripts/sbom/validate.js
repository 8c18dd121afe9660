// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Checks each bill of materials named on the command line against the CycloneDX 1.6 JSON schema in its strict form,
// which refuses any property the schema does not define. Prints one line a file; exits 1 when any is invalid.
'use strict';
const fs = require('fs');
const { Spec, Validation } = require('@cyclonedx/cyclonedx-library');

(async () => {
    const validator = new Validation.JsonStrictValidator(Spec.Version.v1dot6);
    let status = 0;
    for (const file of process.argv.slice(2)) {
        const errors = await validator.validate(fs.readFileSync(file, 'utf8'));
        if (errors === null) {
            console.log(`valid CycloneDX 1.6: ${file}`);
        } else {
            status = 1;
            console.log(`INVALID: ${file}\n${JSON.stringify(errors, null, 2)}`);
        }
    }
    process.exit(status);
})();
