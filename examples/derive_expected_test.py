#!/usr/bin/env python3
"""A derivation that meets data its rules do not cover stops with a message
that names the job, the material and the property code.

    python3 examples/derive_expected_test.py
"""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no cache beside the example

import derive_expected  # noqa: E402

# One US material whose conductivity table steps backwards: at its first
# temperature the first value holds, above it no interval is found.
MATERIALS = '''file N_ASMEI.PDA index
entries 1109
file N_ASMEP.PDA property
record 1
word 1 1109 1 1 1 1
table 121 70 100 -100 1000 27.0 26.9 26.4 25.8 25.0 24.1 23.2 22.2 21.2 20.2
'''


class NoIntervalMessage(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def derive(self, materials):
        path = os.path.join(self.folder, 'materials.txt')
        with open(path, 'w') as f:
            f.write(materials)
        db = derive_expected.Databases(derive_expected.read_databases(path))
        job = os.path.join(HERE, 'jobs', 'CARBON.KVT')
        return derive_expected.results_of(db, {}, job)

    def test_names_the_job_the_material_and_the_code(self):
        with self.assertRaises(SystemExit) as caught:
            self.derive(MATERIALS)
        message = str(caught.exception.code)
        # CARBON runs from 100 F by 50 F: 150.0 is the first point above 100.
        self.assertEqual(message, 'CARBON.KVT: material 1109, property code 121: no interval '
                                  'holds t = 150.0 (first temperature 100.0, step -100.0, '
                                  'last 1000.0)')

    def test_a_table_that_ends_in_zeros_is_named_too(self):
        # Values from 900 F on are 0.0: the widening upward finds none.
        zeros = MATERIALS.replace(' -100 ', ' 100 ').replace('21.2 20.2', '0.0 0.0')
        with self.assertRaises(SystemExit) as caught:
            self.derive(zeros)
        message = str(caught.exception.code)
        self.assertTrue(message.startswith('CARBON.KVT: material 1109, property code 121: '
                                           'no non-zero value around t = '), message)

    def test_a_forward_step_derives(self):
        self.assertIsNotNone(self.derive(MATERIALS.replace(' -100 ', ' 100 ')))


if __name__ == '__main__':
    unittest.main()
