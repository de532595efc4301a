/*
 * The layout of every interface record, one entry a line, shared by the C99
 * and the C++ layout tests so both compilers check the same table.
 */
#ifndef VELTO_HEADER_LAYOUT_TABLE_H
#define VELTO_HEADER_LAYOUT_TABLE_H

/* SIZE(record, bytes) and OFFSET(record, field, byte offset). */
#define VELTO_HEADER_LAYOUT(SIZE, OFFSET) \
    SIZE(VeltoDateTime, 24) \
    OFFSET(VeltoDateTime, year, 0) \
    OFFSET(VeltoDateTime, month, 4) \
    OFFSET(VeltoDateTime, day, 8) \
    OFFSET(VeltoDateTime, hour, 12) \
    OFFSET(VeltoDateTime, minute, 16) \
    OFFSET(VeltoDateTime, second, 20) \
    SIZE(VeltoColorCond, 12) \
    OFFSET(VeltoColorCond, obs, 0) \
    OFFSET(VeltoColorCond, illl, 4) \
    OFFSET(VeltoColorCond, colorSpace, 8) \
    SIZE(VeltoTolerance, 16) \
    OFFSET(VeltoTolerance, upper_enable, 0) \
    OFFSET(VeltoTolerance, upper_value, 4) \
    OFFSET(VeltoTolerance, lower_enable, 8) \
    OFFSET(VeltoTolerance, lower_value, 12) \
    SIZE(VeltoEnvData, 8) \
    OFFSET(VeltoEnvData, temperature, 0) \
    OFFSET(VeltoEnvData, humidity, 4) \
    SIZE(VeltoVersion, 12) \
    OFFSET(VeltoVersion, major, 0) \
    OFFSET(VeltoVersion, minor, 4) \
    OFFSET(VeltoVersion, free, 8) \
    SIZE(VeltoPortInfo, 32) \
    OFFSET(VeltoPortInfo, port_name, 0) \
    SIZE(VeltoInstrumentInfo, 64) \
    OFFSET(VeltoInstrumentInfo, DataSize, 0) \
    OFFSET(VeltoInstrumentInfo, WaveLengthStart, 4) \
    OFFSET(VeltoInstrumentInfo, WaveLengthEnd, 8) \
    OFFSET(VeltoInstrumentInfo, WaveLengthPitch, 12) \
    OFFSET(VeltoInstrumentInfo, SerialNo, 16) \
    OFFSET(VeltoInstrumentInfo, VersionMajor, 20) \
    OFFSET(VeltoInstrumentInfo, VersionMinor, 24) \
    OFFSET(VeltoInstrumentInfo, VersionFree, 28) \
    OFFSET(VeltoInstrumentInfo, InstrumentName, 32) \
    SIZE(VeltoInstrumentInfoEx, 132) \
    OFFSET(VeltoInstrumentInfoEx, DataSize, 0) \
    OFFSET(VeltoInstrumentInfoEx, VersionFree, 28) \
    OFFSET(VeltoInstrumentInfoEx, VariationCode, 32) \
    OFFSET(VeltoInstrumentInfoEx, InstrumentName, 36) \
    OFFSET(VeltoInstrumentInfoEx, ProductCode, 68) \
    OFFSET(VeltoInstrumentInfoEx, CustomCode, 100) \
    SIZE(VeltoGroup, 20) \
    OFFSET(VeltoGroup, group, 0) \
    SIZE(VeltoTraceabilityProp, 40) \
    OFFSET(VeltoTraceabilityProp, date, 0) \
    OFFSET(VeltoTraceabilityProp, uuid, 24) \
    SIZE(VeltoSearchInfo, 36) \
    OFFSET(VeltoSearchInfo, serial_number, 0) \
    OFFSET(VeltoSearchInfo, product_name, 4) \
    SIZE(VeltoTargetProperty, 152) \
    OFFSET(VeltoTargetProperty, date, 0) \
    OFFSET(VeltoTargetProperty, group_list, 24) \
    OFFSET(VeltoTargetProperty, meas_type, 44) \
    OFFSET(VeltoTargetProperty, meas_mode, 48) \
    OFFSET(VeltoTargetProperty, meas_area, 52) \
    OFFSET(VeltoTargetProperty, meas_angle, 56) \
    OFFSET(VeltoTargetProperty, meas_ldirection, 60) \
    OFFSET(VeltoTargetProperty, meas_scie, 64) \
    OFFSET(VeltoTargetProperty, meas_uv, 68) \
    OFFSET(VeltoTargetProperty, warning_level, 72) \
    OFFSET(VeltoTargetProperty, warning, 76) \
    OFFSET(VeltoTargetProperty, diagnosis, 80) \
    OFFSET(VeltoTargetProperty, data_attr, 84) \
    OFFSET(VeltoTargetProperty, name, 88) \
    SIZE(VeltoTargetPropertyAll, 192) \
    OFFSET(VeltoTargetPropertyAll, date, 0) \
    OFFSET(VeltoTargetPropertyAll, group_list, 24) \
    OFFSET(VeltoTargetPropertyAll, meas_type, 44) \
    OFFSET(VeltoTargetPropertyAll, meas_mode, 48) \
    OFFSET(VeltoTargetPropertyAll, meas_area, 52) \
    OFFSET(VeltoTargetPropertyAll, meas_angle, 56) \
    OFFSET(VeltoTargetPropertyAll, meas_ldirection, 60) \
    OFFSET(VeltoTargetPropertyAll, meas_scie, 64) \
    OFFSET(VeltoTargetPropertyAll, meas_uv, 68) \
    OFFSET(VeltoTargetPropertyAll, warning_level, 72) \
    OFFSET(VeltoTargetPropertyAll, warning, 76) \
    OFFSET(VeltoTargetPropertyAll, diagnosis, 80) \
    OFFSET(VeltoTargetPropertyAll, data_attr, 84) \
    OFFSET(VeltoTargetPropertyAll, traceability_attr, 88) \
    OFFSET(VeltoTargetPropertyAll, traceability_cal, 92) \
    OFFSET(VeltoTargetPropertyAll, traceability_cal_table, 96) \
    OFFSET(VeltoTargetPropertyAll, traceability_gcal_table, 100) \
    OFFSET(VeltoTargetPropertyAll, traceability_uvcal_table, 104) \
    OFFSET(VeltoTargetPropertyAll, traceability_diag_table, 108) \
    OFFSET(VeltoTargetPropertyAll, uuid, 112) \
    OFFSET(VeltoTargetPropertyAll, name, 128) \
    SIZE(VeltoSelectedToleranceList, 56) \
    OFFSET(VeltoSelectedToleranceList, id, 0) \
    SIZE(VeltoParametric, 24) \
    OFFSET(VeltoParametric, factor, 0) \
    SIZE(VeltoSampleProperty, 132) \
    OFFSET(VeltoSampleProperty, date, 0) \
    OFFSET(VeltoSampleProperty, meas_type, 24) \
    OFFSET(VeltoSampleProperty, meas_mode, 28) \
    OFFSET(VeltoSampleProperty, meas_area, 32) \
    OFFSET(VeltoSampleProperty, meas_angle, 36) \
    OFFSET(VeltoSampleProperty, meas_ldirection, 40) \
    OFFSET(VeltoSampleProperty, meas_scie, 44) \
    OFFSET(VeltoSampleProperty, meas_uv, 48) \
    OFFSET(VeltoSampleProperty, warning, 52) \
    OFFSET(VeltoSampleProperty, diagnosis, 56) \
    OFFSET(VeltoSampleProperty, data_attr, 60) \
    OFFSET(VeltoSampleProperty, relation_target, 64) \
    OFFSET(VeltoSampleProperty, name, 68) \
    SIZE(VeltoSamplePropertyAll, 224) \
    OFFSET(VeltoSamplePropertyAll, date, 0) \
    OFFSET(VeltoSamplePropertyAll, meas_type, 24) \
    OFFSET(VeltoSamplePropertyAll, meas_mode, 28) \
    OFFSET(VeltoSamplePropertyAll, meas_area, 32) \
    OFFSET(VeltoSamplePropertyAll, meas_angle, 36) \
    OFFSET(VeltoSamplePropertyAll, meas_ldirection, 40) \
    OFFSET(VeltoSamplePropertyAll, meas_scie, 44) \
    OFFSET(VeltoSamplePropertyAll, meas_uv, 48) \
    OFFSET(VeltoSamplePropertyAll, warning, 52) \
    OFFSET(VeltoSamplePropertyAll, diagnosis, 56) \
    OFFSET(VeltoSamplePropertyAll, data_attr, 60) \
    OFFSET(VeltoSamplePropertyAll, relation_target, 64) \
    OFFSET(VeltoSamplePropertyAll, traceability_attr, 68) \
    OFFSET(VeltoSamplePropertyAll, traceability_cal, 72) \
    OFFSET(VeltoSamplePropertyAll, traceability_cal_table, 76) \
    OFFSET(VeltoSamplePropertyAll, traceability_gcal_table, 80) \
    OFFSET(VeltoSamplePropertyAll, traceability_uvcal_table, 84) \
    OFFSET(VeltoSamplePropertyAll, traceability_diag_table, 88) \
    OFFSET(VeltoSamplePropertyAll, step_num, 92) \
    OFFSET(VeltoSamplePropertyAll, job_name, 96) \
    OFFSET(VeltoSamplePropertyAll, job_id, 128) \
    OFFSET(VeltoSamplePropertyAll, uuid, 144) \
    OFFSET(VeltoSamplePropertyAll, name, 160) \
    SIZE(VeltoJobStepOperation, 252) \
    OFFSET(VeltoJobStepOperation, image_num, 0) \
    OFFSET(VeltoJobStepOperation, meas_type, 4) \
    OFFSET(VeltoJobStepOperation, meas_mode, 8) \
    OFFSET(VeltoJobStepOperation, meas_area, 12) \
    OFFSET(VeltoJobStepOperation, meas_angle, 16) \
    OFFSET(VeltoJobStepOperation, meas_ldirection, 20) \
    OFFSET(VeltoJobStepOperation, meas_scie, 24) \
    OFFSET(VeltoJobStepOperation, meas_uv, 28) \
    OFFSET(VeltoJobStepOperation, auto_ave_times, 32) \
    OFFSET(VeltoJobStepOperation, manu_ave_times, 36) \
    OFFSET(VeltoJobStepOperation, relation_target, 40) \
    OFFSET(VeltoJobStepOperation, enable_meas, 44) \
    OFFSET(VeltoJobStepOperation, enable_prev, 48) \
    OFFSET(VeltoJobStepOperation, enable_next, 52) \
    OFFSET(VeltoJobStepOperation, enable_end, 56) \
    OFFSET(VeltoJobStepOperation, data_name, 60) \
    OFFSET(VeltoJobStepOperation, comment, 124) \
    SIZE(VeltoJobImage, 614440) \
    OFFSET(VeltoJobImage, width, 0) \
    OFFSET(VeltoJobImage, height, 4) \
    OFFSET(VeltoJobImage, data, 8) \
    OFFSET(VeltoJobImage, name, 614408) \
    SIZE(VeltoScreenImage, 614408) \
    OFFSET(VeltoScreenImage, width, 0) \
    OFFSET(VeltoScreenImage, height, 4) \
    OFFSET(VeltoScreenImage, data, 8) \
    SIZE(VeltoCapability, 408) \
    OFFSET(VeltoCapability, cap_type, 0) \
    OFFSET(VeltoCapability, cap_size, 4) \
    OFFSET(VeltoCapability, list, 8) \
    SIZE(VeltoWlanDeviceInfo, 52) \
    OFFSET(VeltoWlanDeviceInfo, IpAddress, 0) \
    OFFSET(VeltoWlanDeviceInfo, SerialNo, 16) \
    OFFSET(VeltoWlanDeviceInfo, InstrumentName, 20) \
    SIZE(VeltoOfflineMapEntry, 400) \
    OFFSET(VeltoOfflineMapEntry, Key, 0) \
    OFFSET(VeltoOfflineMapEntry, Value, 200) \
    SIZE(VeltoSimulatedModel, 76) \
    OFFSET(VeltoSimulatedModel, model, 0) \
    OFFSET(VeltoSimulatedModel, product, 32) \
    OFFSET(VeltoSimulatedModel, version, 64) \
    OFFSET(VeltoSimulatedModel, model_version, 68) \
    OFFSET(VeltoSimulatedModel, exact, 72) \
    SIZE(VeltoSmcCond, 16) \
    OFFSET(VeltoSmcCond, enable, 0) \
    OFFSET(VeltoSmcCond, threshold, 4) \
    OFFSET(VeltoSmcCond, times, 12) \
    SIZE(VeltoUvAdjustGanz, 84) \
    OFFSET(VeltoUvAdjustGanz, count, 0) \
    OFFSET(VeltoUvAdjustGanz, whiteness, 4) \
    OFFSET(VeltoUvAdjustGanz, tint, 44) \
    SIZE(VeltoUvAdjustIndex, 16) \
    OFFSET(VeltoUvAdjustIndex, value, 0) \
    OFFSET(VeltoUvAdjustIndex, tolerance, 8) \
    SIZE(VeltoUvAdjustCoef, 704) \
    OFFSET(VeltoUvAdjustCoef, coef, 0) \
    OFFSET(VeltoUvAdjustCoef, corr, 312) \
    OFFSET(VeltoUvAdjustCoef, ganz, 624) \
    OFFSET(VeltoUvAdjustCoef, date, 680) \
    SIZE(VeltoTargetList, 10404) \
    OFFSET(VeltoTargetList, size, 0) \
    OFFSET(VeltoTargetList, data, 4) \
    SIZE(VeltoGroupName, 32) \
    OFFSET(VeltoGroupName, name, 0) \
    SIZE(VeltoPassword, 16) \
    OFFSET(VeltoPassword, password, 0) \
    SIZE(VeltoJobInfo, 40) \
    OFFSET(VeltoJobInfo, step_count, 0) \
    OFFSET(VeltoJobInfo, step_loop, 4) \
    OFFSET(VeltoJobInfo, name, 8) \
    SIZE(VeltoJobStepResult, 64) \
    OFFSET(VeltoJobStepResult, meas_scie, 0) \
    OFFSET(VeltoJobStepResult, obs1, 4) \
    OFFSET(VeltoJobStepResult, obs2, 8) \
    OFFSET(VeltoJobStepResult, ill1, 12) \
    OFFSET(VeltoJobStepResult, ill2, 16) \
    OFFSET(VeltoJobStepResult, index, 20) \
    OFFSET(VeltoJobStepResult, enable_meas, 48) \
    OFFSET(VeltoJobStepResult, enable_prev, 52) \
    OFFSET(VeltoJobStepResult, enable_next, 56) \
    OFFSET(VeltoJobStepResult, enable_end, 60) \
    SIZE(VeltoUserIlluminant, 696) \
    OFFSET(VeltoUserIlluminant, data, 0) \
    OFFSET(VeltoUserIlluminant, name, 680) \
    SIZE(VeltoUserEquation, 432) \
    OFFSET(VeltoUserEquation, formula, 0) \
    OFFSET(VeltoUserEquation, user_class, 200) \
    OFFSET(VeltoUserEquation, index_name, 400) \
    OFFSET(VeltoUserEquation, class_name, 416) \
    SIZE(VeltoSupportMemo, 80) \
    OFFSET(VeltoSupportMemo, date, 0) \
    OFFSET(VeltoSupportMemo, place, 8) \
    OFFSET(VeltoSupportMemo, memo, 16) \
    SIZE(VeltoErrorLog, 2004) \
    OFFSET(VeltoErrorLog, current_num, 0) \
    OFFSET(VeltoErrorLog, list, 4) \
    SIZE(VeltoMeasureCount, 320) \
    OFFSET(VeltoMeasureCount, sample, 0) \
    OFFSET(VeltoMeasureCount, refere, 160) \
    SIZE(VeltoTraceability, 220) \
    OFFSET(VeltoTraceability, enWhiteCal, 0) \
    OFFSET(VeltoTraceability, enGlossCal, 4) \
    OFFSET(VeltoTraceability, enUserCal, 8) \
    OFFSET(VeltoTraceability, enUvAdjustCal, 12) \
    OFFSET(VeltoTraceability, enWaveDiagCal, 16) \
    OFFSET(VeltoTraceability, white, 20) \
    OFFSET(VeltoTraceability, gloss, 60) \
    OFFSET(VeltoTraceability, user, 100) \
    OFFSET(VeltoTraceability, uvadjust, 140) \
    OFFSET(VeltoTraceability, wave, 180) \
    SIZE(VeltoUvAdjustTraceability, 120) \
    OFFSET(VeltoUvAdjustTraceability, area, 0) \
    OFFSET(VeltoUvAdjustTraceability, uvcond, 4) \
    OFFSET(VeltoUvAdjustTraceability, sci, 8) \
    OFFSET(VeltoUvAdjustTraceability, sce, 64) \
    SIZE(VeltoWaveDiagnosis, 24) \
    OFFSET(VeltoWaveDiagnosis, correction, 0) \
    OFFSET(VeltoWaveDiagnosis, shift, 4) \
    OFFSET(VeltoWaveDiagnosis, temperature, 8) \
    OFFSET(VeltoWaveDiagnosis, area, 12) \
    OFFSET(VeltoWaveDiagnosis, correction_ref, 16) \
    OFFSET(VeltoWaveDiagnosis, shift_ref, 20) \
    SIZE(VeltoCalCountProp, 672) \
    OFFSET(VeltoCalCountProp, date, 0) \
    OFFSET(VeltoCalCountProp, type, 24) \
    OFFSET(VeltoCalCountProp, area, 28) \
    OFFSET(VeltoCalCountProp, sample, 32) \
    OFFSET(VeltoCalCountProp, refere, 188) \
    OFFSET(VeltoCalCountProp, sample_sce, 344) \
    OFFSET(VeltoCalCountProp, refere_sce, 500) \
    OFFSET(VeltoCalCountProp, temperature, 656) \
    OFFSET(VeltoCalCountProp, humidity, 660) \
    OFFSET(VeltoCalCountProp, uvfilter, 664) \
    OFFSET(VeltoCalCountProp, target_mask, 668) \
    SIZE(VeltoFinderImage, 1228808) \
    OFFSET(VeltoFinderImage, width, 0) \
    OFFSET(VeltoFinderImage, height, 4) \
    OFFSET(VeltoFinderImage, data, 8) \
    SIZE(VeltoIpAddress, 16) \
    OFFSET(VeltoIpAddress, octet, 0) \
    SIZE(VeltoWlanAdHocInfo, 100) \
    OFFSET(VeltoWlanAdHocInfo, IpAddress, 0) \
    OFFSET(VeltoWlanAdHocInfo, SubnetMask, 16) \
    OFFSET(VeltoWlanAdHocInfo, SecurityType, 32) \
    OFFSET(VeltoWlanAdHocInfo, PassKey, 36) \
    SIZE(VeltoWlanAdHocPlusInfo, 52) \
    OFFSET(VeltoWlanAdHocPlusInfo, OperationCh, 0) \
    OFFSET(VeltoWlanAdHocPlusInfo, BeaconInterval, 4) \
    OFFSET(VeltoWlanAdHocPlusInfo, DtimPeriod, 8) \
    OFFSET(VeltoWlanAdHocPlusInfo, HighThroughputFunction, 12) \
    OFFSET(VeltoWlanAdHocPlusInfo, Ssid, 16) \
    SIZE(VeltoWlanInfraInfo, 156) \
    OFFSET(VeltoWlanInfraInfo, DHCP, 0) \
    OFFSET(VeltoWlanInfraInfo, SecurityType, 4) \
    OFFSET(VeltoWlanInfraInfo, IpAddress, 8) \
    OFFSET(VeltoWlanInfraInfo, SubnetMask, 24) \
    OFFSET(VeltoWlanInfraInfo, DefaultGateway, 40) \
    OFFSET(VeltoWlanInfraInfo, Ssid, 56) \
    OFFSET(VeltoWlanInfraInfo, PassKey, 89) \
    SIZE(VeltoWlanPowerControl, 16) \
    OFFSET(VeltoWlanPowerControl, group, 0) \
    SIZE(VeltoBluetoothInfo, 24) \
    OFFSET(VeltoBluetoothInfo, addr, 0) \
    OFFSET(VeltoBluetoothInfo, pin, 13) \
    SIZE(VeltoWlanTestData, 614408) \
    OFFSET(VeltoWlanTestData, mode, 0) \
    OFFSET(VeltoWlanTestData, value, 4) \
    OFFSET(VeltoWlanTestData, data, 8) \
    SIZE(VeltoWlanLog, 20) \
    OFFSET(VeltoWlanLog, value, 0) \
    SIZE(VeltoWlanLogMemo, 80) \
    OFFSET(VeltoWlanLogMemo, text1, 0) \
    OFFSET(VeltoWlanLogMemo, text2, 16) \


#endif
