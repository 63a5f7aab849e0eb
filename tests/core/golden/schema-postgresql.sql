-- The system database

CREATE TABLE "companymaster" (
  "initial" citext NOT NULL CONSTRAINT "companymaster_initial_len" CHECK (char_length("initial") <= 4),
  "compdesc" citext NOT NULL CONSTRAINT "companymaster_compdesc_len" CHECK (char_length("compdesc") <= 50),
  "city" citext CONSTRAINT "companymaster_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "companymaster_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "companymaster_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "companymaster_mobile_len" CHECK (char_length("mobile") <= 15),
  "email" citext CONSTRAINT "companymaster_email_len" CHECK (char_length("email") <= 25),
  "pan" citext CONSTRAINT "companymaster_pan_len" CHECK (char_length("pan") <= 15),
  "drive" citext CONSTRAINT "companymaster_drive_len" CHECK (char_length("drive") <= 1),
  "startdate" timestamp(3) NOT NULL,
  "enddate" timestamp(3) NOT NULL,
  CONSTRAINT "pk_companymaster" PRIMARY KEY ("initial"),
  CONSTRAINT "uq_companymaster_1" UNIQUE ("compdesc")
);

CREATE TABLE "docprinting" (
  "source" citext NOT NULL CONSTRAINT "docprinting_source_len" CHECK (char_length("source") <= 5),
  "designdesc" citext NOT NULL CONSTRAINT "docprinting_designdesc_len" CHECK (char_length("designdesc") <= 100),
  "pdefault" citext NOT NULL CONSTRAINT "docprinting_pdefault_len" CHECK (char_length("pdefault") <= 1)
);

CREATE TABLE "usermaster" (
  "username" citext NOT NULL CONSTRAINT "usermaster_username_len" CHECK (char_length("username") <= 25),
  "userdesc" citext NOT NULL CONSTRAINT "usermaster_userdesc_len" CHECK (char_length("userdesc") <= 50),
  "usertype" citext NOT NULL CONSTRAINT "usermaster_usertype_len" CHECK (char_length("usertype") <= 25),
  "startdate" timestamp(3) NOT NULL,
  "enddate" timestamp(3) NOT NULL,
  "pws" citext CONSTRAINT "usermaster_pws_len" CHECK (char_length("pws") <= 128),
  CONSTRAINT "pk_usermaster" PRIMARY KEY ("username"),
  CONSTRAINT "uq_usermaster_1" UNIQUE ("userdesc")
);

CREATE TABLE "usergroupmnu" (
  "usergrp" citext NOT NULL CONSTRAINT "usergroupmnu_usergrp_len" CHECK (char_length("usergrp") <= 25),
  "mnuname" citext NOT NULL CONSTRAINT "usergroupmnu_mnuname_len" CHECK (char_length("mnuname") <= 50),
  "mnucaption" citext NOT NULL CONSTRAINT "usergroupmnu_mnucaption_len" CHECK (char_length("mnucaption") <= 50),
  "mnuindex" integer
);

CREATE TABLE "usergroupmodulerights" (
  "usergrp" citext NOT NULL CONSTRAINT "usergroupmodulerights_usergrp_len" CHECK (char_length("usergrp") <= 25),
  "formname" citext NOT NULL CONSTRAINT "usergroupmodulerights_formname_len" CHECK (char_length("formname") <= 50),
  "moduletype" citext NOT NULL CONSTRAINT "usergroupmodulerights_moduletype_len" CHECK (char_length("moduletype") <= 50),
  "mnew" integer,
  "medit" integer,
  "mdelete" integer
);

CREATE TABLE "companyrights" (
  "username" citext NOT NULL CONSTRAINT "companyrights_username_len" CHECK (char_length("username") <= 25),
  "companyname" citext NOT NULL CONSTRAINT "companyrights_companyname_len" CHECK (char_length("companyname") <= 100)
);

CREATE TABLE "recordstamp" (
  "tablename" citext NOT NULL CONSTRAINT "recordstamp_tablename_len" CHECK (char_length("tablename") <= 50),
  "recordkey" citext NOT NULL CONSTRAINT "recordstamp_recordkey_len" CHECK (char_length("recordkey") <= 100),
  "stamp" citext NOT NULL CONSTRAINT "recordstamp_stamp_len" CHECK (char_length("stamp") <= 20),
  CONSTRAINT "pk_recordstamp" PRIMARY KEY ("tablename", "recordkey")
);

CREATE TABLE "systemversion" (
  "databaseversion" citext NOT NULL CONSTRAINT "systemversion_databaseversion_len" CHECK (char_length("databaseversion") <= 5)
);

-- A company database

CREATE TABLE "companymaster" (
  "initial" citext NOT NULL CONSTRAINT "companymaster_initial_len" CHECK (char_length("initial") <= 4),
  "compdesc" citext NOT NULL CONSTRAINT "companymaster_compdesc_len" CHECK (char_length("compdesc") <= 50),
  "city" citext CONSTRAINT "companymaster_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "companymaster_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "companymaster_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "companymaster_mobile_len" CHECK (char_length("mobile") <= 15),
  "email" citext CONSTRAINT "companymaster_email_len" CHECK (char_length("email") <= 25),
  "pan" citext CONSTRAINT "companymaster_pan_len" CHECK (char_length("pan") <= 15),
  "drive" citext CONSTRAINT "companymaster_drive_len" CHECK (char_length("drive") <= 1),
  "startdate" timestamp(3) NOT NULL,
  "enddate" timestamp(3) NOT NULL,
  "backuppath" citext CONSTRAINT "companymaster_backuppath_len" CHECK (char_length("backuppath") <= 265),
  "logo" bytea,
  "irdusername" citext CONSTRAINT "companymaster_irdusername_len" CHECK (char_length("irdusername") <= 50),
  "irdpassword" citext CONSTRAINT "companymaster_irdpassword_len" CHECK (char_length("irdpassword") <= 50),
  "databaseversion" citext CONSTRAINT "companymaster_databaseversion_len" CHECK (char_length("databaseversion") <= 5),
  "fisicalyear" citext CONSTRAINT "companymaster_fisicalyear_len" CHECK (char_length("fisicalyear") <= 25),
  CONSTRAINT "pk_companymaster" PRIMARY KEY ("initial"),
  CONSTRAINT "uq_companymaster_1" UNIQUE ("compdesc")
);

CREATE TABLE "log" (
  "id" integer GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  "logtype" citext CONSTRAINT "log_logtype_len" CHECK (char_length("logtype") <= 50),
  "username" citext CONSTRAINT "log_username_len" CHECK (char_length("username") <= 100),
  "keyvalue" citext CONSTRAINT "log_keyvalue_len" CHECK (char_length("keyvalue") <= 100),
  "datacontent" citext,
  "createdate" timestamp(3)
);

CREATE TABLE "accountgroup" (
  "grpcode" citext NOT NULL CONSTRAINT "accountgroup_grpcode_len" CHECK (char_length("grpcode") <= 15),
  "grpdesc" citext NOT NULL CONSTRAINT "accountgroup_grpdesc_len" CHECK (char_length("grpdesc") <= 50),
  "grpshortname" citext NOT NULL CONSTRAINT "accountgroup_grpshortname_len" CHECK (char_length("grpshortname") <= 15),
  "grpschedule" citext CONSTRAINT "accountgroup_grpschedule_len" CHECK (char_length("grpschedule") <= 2),
  "primarygrp" citext NOT NULL CONSTRAINT "accountgroup_primarygrp_len" CHECK (char_length("primarygrp") <= 15),
  CONSTRAINT "pk_accountgroup" PRIMARY KEY ("grpcode"),
  CONSTRAINT "uq_accountgroup_1" UNIQUE ("grpdesc"),
  CONSTRAINT "uq_accountgroup_2" UNIQUE ("grpshortname")
);

CREATE TABLE "accountsubgroup" (
  "sgrpcode" citext NOT NULL CONSTRAINT "accountsubgroup_sgrpcode_len" CHECK (char_length("sgrpcode") <= 15),
  "sgrpdesc" citext NOT NULL CONSTRAINT "accountsubgroup_sgrpdesc_len" CHECK (char_length("sgrpdesc") <= 50),
  "sgrpshortname" citext NOT NULL CONSTRAINT "accountsubgroup_sgrpshortname_len" CHECK (char_length("sgrpshortname") <= 15),
  "grpcode" citext NOT NULL CONSTRAINT "accountsubgroup_grpcode_len" CHECK (char_length("grpcode") <= 15),
  CONSTRAINT "pk_accountsubgroup" PRIMARY KEY ("sgrpcode"),
  CONSTRAINT "uq_accountsubgroup_1" UNIQUE ("sgrpdesc"),
  CONSTRAINT "uq_accountsubgroup_2" UNIQUE ("sgrpshortname"),
  CONSTRAINT "fk_accountsubgroup_1" FOREIGN KEY ("grpcode") REFERENCES "accountgroup" ("grpcode")
);

CREATE TABLE "area" (
  "areacode" citext NOT NULL CONSTRAINT "area_areacode_len" CHECK (char_length("areacode") <= 15),
  "areadesc" citext NOT NULL CONSTRAINT "area_areadesc_len" CHECK (char_length("areadesc") <= 50),
  "areashortname" citext NOT NULL CONSTRAINT "area_areashortname_len" CHECK (char_length("areashortname") <= 15),
  CONSTRAINT "pk_area" PRIMARY KEY ("areacode"),
  CONSTRAINT "uq_area_1" UNIQUE ("areadesc"),
  CONSTRAINT "uq_area_2" UNIQUE ("areashortname")
);

CREATE TABLE "agent" (
  "agentcode" citext NOT NULL CONSTRAINT "agent_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "agentdesc" citext NOT NULL CONSTRAINT "agent_agentdesc_len" CHECK (char_length("agentdesc") <= 50),
  "agentshortname" citext NOT NULL CONSTRAINT "agent_agentshortname_len" CHECK (char_length("agentshortname") <= 15),
  "country" citext CONSTRAINT "agent_country_len" CHECK (char_length("country") <= 25),
  "address" citext CONSTRAINT "agent_address_len" CHECK (char_length("address") <= 25),
  "telno" citext CONSTRAINT "agent_telno_len" CHECK (char_length("telno") <= 15),
  "fax" citext CONSTRAINT "agent_fax_len" CHECK (char_length("fax") <= 15),
  "mobile" citext CONSTRAINT "agent_mobile_len" CHECK (char_length("mobile") <= 15),
  "email" citext CONSTRAINT "agent_email_len" CHECK (char_length("email") <= 25),
  "contactperson" citext CONSTRAINT "agent_contactperson_len" CHECK (char_length("contactperson") <= 50),
  CONSTRAINT "pk_agent" PRIMARY KEY ("agentcode"),
  CONSTRAINT "uq_agent_1" UNIQUE ("agentdesc"),
  CONSTRAINT "uq_agent_2" UNIQUE ("agentshortname")
);

CREATE TABLE "currency" (
  "currcode" citext NOT NULL CONSTRAINT "currency_currcode_len" CHECK (char_length("currcode") <= 15),
  "currdesc" citext NOT NULL CONSTRAINT "currency_currdesc_len" CHECK (char_length("currdesc") <= 50),
  "currshortname" citext NOT NULL CONSTRAINT "currency_currshortname_len" CHECK (char_length("currshortname") <= 5),
  "currrate" numeric(18,8),
  "currunit" citext CONSTRAINT "currency_currunit_len" CHECK (char_length("currunit") <= 5),
  CONSTRAINT "pk_currency" PRIMARY KEY ("currcode"),
  CONSTRAINT "uq_currency_1" UNIQUE ("currdesc"),
  CONSTRAINT "uq_currency_2" UNIQUE ("currshortname")
);

CREATE TABLE "currencyrate" (
  "currcode" citext NOT NULL CONSTRAINT "currencyrate_currcode_len" CHECK (char_length("currcode") <= 15),
  "fxdate" timestamp(3) NOT NULL,
  "fxmiti" citext NOT NULL CONSTRAINT "currencyrate_fxmiti_len" CHECK (char_length("fxmiti") <= 10),
  "localrate" numeric(18,8),
  "fcsalesrate" numeric(18,8),
  "fcbuyrate" numeric(18,8),
  CONSTRAINT "fk_currencyrate_1" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode")
);

CREATE TABLE "generalledger" (
  "glcode" citext NOT NULL CONSTRAINT "generalledger_glcode_len" CHECK (char_length("glcode") <= 15),
  "gldesc" citext NOT NULL CONSTRAINT "generalledger_gldesc_len" CHECK (char_length("gldesc") <= 64),
  "glshortname" citext NOT NULL CONSTRAINT "generalledger_glshortname_len" CHECK (char_length("glshortname") <= 15),
  "catagory" citext NOT NULL CONSTRAINT "generalledger_catagory_len" CHECK (char_length("catagory") <= 15),
  "grpcode" citext NOT NULL CONSTRAINT "generalledger_grpcode_len" CHECK (char_length("grpcode") <= 15),
  "sgrpcode" citext CONSTRAINT "generalledger_sgrpcode_len" CHECK (char_length("sgrpcode") <= 15),
  "areacode" citext CONSTRAINT "generalledger_areacode_len" CHECK (char_length("areacode") <= 15),
  "agentcode" citext CONSTRAINT "generalledger_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "subledger" citext CONSTRAINT "generalledger_subledger_len" CHECK (char_length("subledger") <= 1),
  "documentadj" citext CONSTRAINT "generalledger_documentadj_len" CHECK (char_length("documentadj") <= 1),
  "credittype" citext CONSTRAINT "generalledger_credittype_len" CHECK (char_length("credittype") <= 10),
  "creditday" integer,
  "creditlimite" numeric(18,8),
  "interestrate" numeric(18,8),
  "country" citext CONSTRAINT "generalledger_country_len" CHECK (char_length("country") <= 25),
  "state" citext CONSTRAINT "generalledger_state_len" CHECK (char_length("state") <= 25),
  "addressi" citext CONSTRAINT "generalledger_addressi_len" CHECK (char_length("addressi") <= 25),
  "addressii" citext CONSTRAINT "generalledger_addressii_len" CHECK (char_length("addressii") <= 25),
  "telnoi" citext CONSTRAINT "generalledger_telnoi_len" CHECK (char_length("telnoi") <= 15),
  "telnoii" citext CONSTRAINT "generalledger_telnoii_len" CHECK (char_length("telnoii") <= 15),
  "fax" citext CONSTRAINT "generalledger_fax_len" CHECK (char_length("fax") <= 15),
  "mobile" citext CONSTRAINT "generalledger_mobile_len" CHECK (char_length("mobile") <= 15),
  "email" citext CONSTRAINT "generalledger_email_len" CHECK (char_length("email") <= 25),
  "contactperson" citext CONSTRAINT "generalledger_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "panno" citext CONSTRAINT "generalledger_panno_len" CHECK (char_length("panno") <= 25),
  "lockbill" citext CONSTRAINT "generalledger_lockbill_len" CHECK (char_length("lockbill") <= 1),
  "glcurrcode" citext CONSTRAINT "generalledger_glcurrcode_len" CHECK (char_length("glcurrcode") <= 15),
  CONSTRAINT "pk_generalledger" PRIMARY KEY ("glcode"),
  CONSTRAINT "uq_generalledger_1" UNIQUE ("gldesc"),
  CONSTRAINT "uq_generalledger_2" UNIQUE ("glshortname"),
  CONSTRAINT "fk_generalledger_1" FOREIGN KEY ("grpcode") REFERENCES "accountgroup" ("grpcode"),
  CONSTRAINT "fk_generalledger_2" FOREIGN KEY ("sgrpcode") REFERENCES "accountsubgroup" ("sgrpcode"),
  CONSTRAINT "fk_generalledger_3" FOREIGN KEY ("areacode") REFERENCES "area" ("areacode"),
  CONSTRAINT "fk_generalledger_4" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_generalledger_5" FOREIGN KEY ("glcurrcode") REFERENCES "currency" ("currcode")
);

CREATE TABLE "subledger" (
  "slcode" citext NOT NULL CONSTRAINT "subledger_slcode_len" CHECK (char_length("slcode") <= 15),
  "sldesc" citext NOT NULL CONSTRAINT "subledger_sldesc_len" CHECK (char_length("sldesc") <= 64),
  "slshortname" citext NOT NULL CONSTRAINT "subledger_slshortname_len" CHECK (char_length("slshortname") <= 15),
  "country" citext CONSTRAINT "subledger_country_len" CHECK (char_length("country") <= 25),
  "address" citext CONSTRAINT "subledger_address_len" CHECK (char_length("address") <= 25),
  "telno" citext CONSTRAINT "subledger_telno_len" CHECK (char_length("telno") <= 15),
  "fax" citext CONSTRAINT "subledger_fax_len" CHECK (char_length("fax") <= 15),
  "mobile" citext CONSTRAINT "subledger_mobile_len" CHECK (char_length("mobile") <= 15),
  "email" citext CONSTRAINT "subledger_email_len" CHECK (char_length("email") <= 25),
  "glcode" citext CONSTRAINT "subledger_glcode_len" CHECK (char_length("glcode") <= 15),
  CONSTRAINT "pk_subledger" PRIMARY KEY ("slcode"),
  CONSTRAINT "uq_subledger_1" UNIQUE ("sldesc"),
  CONSTRAINT "uq_subledger_2" UNIQUE ("slshortname"),
  CONSTRAINT "fk_subledger_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode")
);

CREATE TABLE "classsetup" (
  "segment" integer NOT NULL,
  "classsegdesc" citext NOT NULL CONSTRAINT "classsetup_classsegdesc_len" CHECK (char_length("classsegdesc") <= 15),
  "lenght" integer,
  CONSTRAINT "pk_classsetup" PRIMARY KEY ("segment"),
  CONSTRAINT "uq_classsetup_1" UNIQUE ("classsegdesc")
);

CREATE TABLE "class" (
  "classcode" citext NOT NULL CONSTRAINT "class_classcode_len" CHECK (char_length("classcode") <= 15),
  "classdesc" citext NOT NULL CONSTRAINT "class_classdesc_len" CHECK (char_length("classdesc") <= 50),
  "classshortname" citext NOT NULL CONSTRAINT "class_classshortname_len" CHECK (char_length("classshortname") <= 5),
  "segment" citext NOT NULL CONSTRAINT "class_segment_len" CHECK (char_length("segment") <= 1),
  CONSTRAINT "pk_class" PRIMARY KEY ("classcode")
);

CREATE TABLE "productsubgroup" (
  "sgrpcode" citext NOT NULL CONSTRAINT "productsubgroup_sgrpcode_len" CHECK (char_length("sgrpcode") <= 15),
  "sgrpdesc" citext NOT NULL CONSTRAINT "productsubgroup_sgrpdesc_len" CHECK (char_length("sgrpdesc") <= 50),
  "sgrpshortname" citext NOT NULL CONSTRAINT "productsubgroup_sgrpshortname_len" CHECK (char_length("sgrpshortname") <= 15),
  CONSTRAINT "pk_productsubgroup" PRIMARY KEY ("sgrpcode"),
  CONSTRAINT "uq_productsubgroup_1" UNIQUE ("sgrpdesc"),
  CONSTRAINT "uq_productsubgroup_2" UNIQUE ("sgrpshortname")
);

CREATE TABLE "unit" (
  "unitcode" citext NOT NULL CONSTRAINT "unit_unitcode_len" CHECK (char_length("unitcode") <= 15),
  "unitdesc" citext NOT NULL CONSTRAINT "unit_unitdesc_len" CHECK (char_length("unitdesc") <= 50),
  "unitshortname" citext NOT NULL CONSTRAINT "unit_unitshortname_len" CHECK (char_length("unitshortname") <= 5),
  CONSTRAINT "pk_unit" PRIMARY KEY ("unitcode"),
  CONSTRAINT "uq_unit_1" UNIQUE ("unitdesc"),
  CONSTRAINT "uq_unit_2" UNIQUE ("unitshortname")
);

CREATE TABLE "godown" (
  "godowncode" citext NOT NULL CONSTRAINT "godown_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "godowndesc" citext NOT NULL CONSTRAINT "godown_godowndesc_len" CHECK (char_length("godowndesc") <= 50),
  "godownshortname" citext NOT NULL CONSTRAINT "godown_godownshortname_len" CHECK (char_length("godownshortname") <= 15),
  "city" citext CONSTRAINT "godown_city_len" CHECK (char_length("city") <= 25),
  "address" citext CONSTRAINT "godown_address_len" CHECK (char_length("address") <= 25),
  "telno" citext CONSTRAINT "godown_telno_len" CHECK (char_length("telno") <= 15),
  "mobile" citext CONSTRAINT "godown_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "godown_contactperson_len" CHECK (char_length("contactperson") <= 50),
  CONSTRAINT "pk_godown" PRIMARY KEY ("godowncode"),
  CONSTRAINT "uq_godown_1" UNIQUE ("godowndesc"),
  CONSTRAINT "uq_godown_2" UNIQUE ("godownshortname")
);

CREATE TABLE "costcenter" (
  "cccode" citext NOT NULL CONSTRAINT "costcenter_cccode_len" CHECK (char_length("cccode") <= 15),
  "ccdesc" citext NOT NULL CONSTRAINT "costcenter_ccdesc_len" CHECK (char_length("ccdesc") <= 50),
  "ccshortname" citext NOT NULL CONSTRAINT "costcenter_ccshortname_len" CHECK (char_length("ccshortname") <= 15),
  "city" citext CONSTRAINT "costcenter_city_len" CHECK (char_length("city") <= 25),
  "address" citext CONSTRAINT "costcenter_address_len" CHECK (char_length("address") <= 25),
  "telno" citext CONSTRAINT "costcenter_telno_len" CHECK (char_length("telno") <= 15),
  "mobile" citext CONSTRAINT "costcenter_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "costcenter_contactperson_len" CHECK (char_length("contactperson") <= 50),
  CONSTRAINT "pk_costcenter" PRIMARY KEY ("cccode"),
  CONSTRAINT "uq_costcenter_1" UNIQUE ("ccdesc"),
  CONSTRAINT "uq_costcenter_2" UNIQUE ("ccshortname")
);

CREATE TABLE "salesbillingterm" (
  "stcode" integer NOT NULL,
  "stdesc" citext NOT NULL CONSTRAINT "salesbillingterm_stdesc_len" CHECK (char_length("stdesc") <= 50),
  "glcode" citext NOT NULL CONSTRAINT "salesbillingterm_glcode_len" CHECK (char_length("glcode") <= 15),
  "catagory" citext NOT NULL CONSTRAINT "salesbillingterm_catagory_len" CHECK (char_length("catagory") <= 1),
  "rounded" citext NOT NULL CONSTRAINT "salesbillingterm_rounded_len" CHECK (char_length("rounded") <= 1),
  "basis" citext NOT NULL CONSTRAINT "salesbillingterm_basis_len" CHECK (char_length("basis") <= 1),
  "unittype" citext NOT NULL CONSTRAINT "salesbillingterm_unittype_len" CHECK (char_length("unittype") <= 1),
  "sign" citext NOT NULL CONSTRAINT "salesbillingterm_sign_len" CHECK (char_length("sign") <= 1),
  "sttype" citext NOT NULL CONSTRAINT "salesbillingterm_sttype_len" CHECK (char_length("sttype") <= 1),
  "strate" numeric(18,8) NOT NULL,
  "formula" citext NOT NULL CONSTRAINT "salesbillingterm_formula_len" CHECK (char_length("formula") <= 25),
  "supresszero" citext NOT NULL CONSTRAINT "salesbillingterm_supresszero_len" CHECK (char_length("supresszero") <= 1),
  "profitablity" citext NOT NULL CONSTRAINT "salesbillingterm_profitablity_len" CHECK (char_length("profitablity") <= 1),
  CONSTRAINT "pk_salesbillingterm" PRIMARY KEY ("stcode"),
  CONSTRAINT "uq_salesbillingterm_1" UNIQUE ("stdesc"),
  CONSTRAINT "fk_salesbillingterm_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode")
);

CREATE TABLE "productgroup" (
  "grpcode" citext NOT NULL CONSTRAINT "productgroup_grpcode_len" CHECK (char_length("grpcode") <= 15),
  "grpdesc" citext NOT NULL CONSTRAINT "productgroup_grpdesc_len" CHECK (char_length("grpdesc") <= 50),
  "grpshortname" citext NOT NULL CONSTRAINT "productgroup_grpshortname_len" CHECK (char_length("grpshortname") <= 15),
  "salestermcode" integer,
  CONSTRAINT "pk_productgroup" PRIMARY KEY ("grpcode"),
  CONSTRAINT "uq_productgroup_1" UNIQUE ("grpdesc"),
  CONSTRAINT "uq_productgroup_2" UNIQUE ("grpshortname"),
  CONSTRAINT "fk_productgroup_1" FOREIGN KEY ("salestermcode") REFERENCES "salesbillingterm" ("stcode")
);

CREATE TABLE "purchasebillingterm" (
  "ptcode" integer NOT NULL,
  "ptdesc" citext NOT NULL CONSTRAINT "purchasebillingterm_ptdesc_len" CHECK (char_length("ptdesc") <= 50),
  "glcode" citext NOT NULL CONSTRAINT "purchasebillingterm_glcode_len" CHECK (char_length("glcode") <= 15),
  "catagory" citext NOT NULL CONSTRAINT "purchasebillingterm_catagory_len" CHECK (char_length("catagory") <= 1),
  "rounded" citext NOT NULL CONSTRAINT "purchasebillingterm_rounded_len" CHECK (char_length("rounded") <= 1),
  "basis" citext NOT NULL CONSTRAINT "purchasebillingterm_basis_len" CHECK (char_length("basis") <= 1),
  "unittype" citext NOT NULL CONSTRAINT "purchasebillingterm_unittype_len" CHECK (char_length("unittype") <= 1),
  "sign" citext NOT NULL CONSTRAINT "purchasebillingterm_sign_len" CHECK (char_length("sign") <= 1),
  "pttype" citext NOT NULL CONSTRAINT "purchasebillingterm_pttype_len" CHECK (char_length("pttype") <= 1),
  "ptrate" numeric(18,8) NOT NULL,
  "formula" citext NOT NULL CONSTRAINT "purchasebillingterm_formula_len" CHECK (char_length("formula") <= 25),
  "supresszero" citext NOT NULL CONSTRAINT "purchasebillingterm_supresszero_len" CHECK (char_length("supresszero") <= 1),
  "stockvaluation" citext NOT NULL CONSTRAINT "purchasebillingterm_stockvaluation_len" CHECK (char_length("stockvaluation") <= 1),
  CONSTRAINT "pk_purchasebillingterm" PRIMARY KEY ("ptcode"),
  CONSTRAINT "uq_purchasebillingterm_1" UNIQUE ("ptdesc"),
  CONSTRAINT "fk_purchasebillingterm_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode")
);

CREATE TABLE "product" (
  "pcode" citext NOT NULL CONSTRAINT "product_pcode_len" CHECK (char_length("pcode") <= 15),
  "pdesc" citext NOT NULL CONSTRAINT "product_pdesc_len" CHECK (char_length("pdesc") <= 256),
  "pshortname" citext NOT NULL CONSTRAINT "product_pshortname_len" CHECK (char_length("pshortname") <= 15),
  "catagory" citext NOT NULL CONSTRAINT "product_catagory_len" CHECK (char_length("catagory") <= 1),
  "valuationmethod" citext NOT NULL CONSTRAINT "product_valuationmethod_len" CHECK (char_length("valuationmethod") <= 1),
  "grpcode" citext CONSTRAINT "product_grpcode_len" CHECK (char_length("grpcode") <= 15),
  "sgrpcode" citext CONSTRAINT "product_sgrpcode_len" CHECK (char_length("sgrpcode") <= 15),
  "altunitcode" citext CONSTRAINT "product_altunitcode_len" CHECK (char_length("altunitcode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "unitcode" citext CONSTRAINT "product_unitcode_len" CHECK (char_length("unitcode") <= 15),
  "qty" numeric(18,8) NOT NULL,
  "mrp" numeric(18,8) NOT NULL,
  "traderate" numeric(18,8) NOT NULL,
  "buyrate" numeric(18,8) NOT NULL,
  "salesrate" numeric(18,8) NOT NULL,
  "maxbonuson" numeric(18,8) NOT NULL,
  "maxbonusqty" numeric(18,8) NOT NULL,
  "minbonuson" numeric(18,8) NOT NULL,
  "minbonusqty" numeric(18,8) NOT NULL,
  "maxstock" numeric(18,8) NOT NULL,
  "reorderlevel" numeric(18,8) NOT NULL,
  "vat" citext NOT NULL CONSTRAINT "product_vat_len" CHECK (char_length("vat") <= 1),
  "purglcode" citext CONSTRAINT "product_purglcode_len" CHECK (char_length("purglcode") <= 15),
  "purretglcode" citext CONSTRAINT "product_purretglcode_len" CHECK (char_length("purretglcode") <= 15),
  "salesglcode" citext CONSTRAINT "product_salesglcode_len" CHECK (char_length("salesglcode") <= 15),
  "salesretglcode" citext CONSTRAINT "product_salesretglcode_len" CHECK (char_length("salesretglcode") <= 15),
  "protype" citext CONSTRAINT "product_protype_len" CHECK (char_length("protype") <= 1),
  "batch" citext CONSTRAINT "product_batch_len" CHECK (char_length("batch") <= 1),
  "pexpdate" citext CONSTRAINT "product_pexpdate_len" CHECK (char_length("pexpdate") <= 1),
  "pmfgdate" citext CONSTRAINT "product_pmfgdate_len" CHECK (char_length("pmfgdate") <= 1),
  "pcol1" citext CONSTRAINT "product_pcol1_len" CHECK (char_length("pcol1") <= 20),
  "pcol2" citext CONSTRAINT "product_pcol2_len" CHECK (char_length("pcol2") <= 20),
  "pcol3" citext CONSTRAINT "product_pcol3_len" CHECK (char_length("pcol3") <= 20),
  "pcol4" citext CONSTRAINT "product_pcol4_len" CHECK (char_length("pcol4") <= 20),
  "pcol5" citext CONSTRAINT "product_pcol5_len" CHECK (char_length("pcol5") <= 20),
  CONSTRAINT "pk_product" PRIMARY KEY ("pcode"),
  CONSTRAINT "uq_product_1" UNIQUE ("pdesc"),
  CONSTRAINT "uq_product_2" UNIQUE ("pshortname"),
  CONSTRAINT "fk_product_1" FOREIGN KEY ("grpcode") REFERENCES "productgroup" ("grpcode"),
  CONSTRAINT "fk_product_2" FOREIGN KEY ("sgrpcode") REFERENCES "productsubgroup" ("sgrpcode"),
  CONSTRAINT "fk_product_3" FOREIGN KEY ("altunitcode") REFERENCES "unit" ("unitcode"),
  CONSTRAINT "fk_product_4" FOREIGN KEY ("unitcode") REFERENCES "unit" ("unitcode"),
  CONSTRAINT "fk_product_5" FOREIGN KEY ("purglcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_product_6" FOREIGN KEY ("purretglcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_product_7" FOREIGN KEY ("salesglcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_product_8" FOREIGN KEY ("salesretglcode") REFERENCES "generalledger" ("glcode")
);

CREATE TABLE "productterm" (
  "pcode" citext CONSTRAINT "productterm_pcode_len" CHECK (char_length("pcode") <= 15),
  "termcode" integer,
  "termtype" citext NOT NULL CONSTRAINT "productterm_termtype_len" CHECK (char_length("termtype") <= 1),
  "termrate" numeric(18,8) NOT NULL,
  CONSTRAINT "fk_productterm_1" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode")
);

CREATE TABLE "documentnumbering" (
  "doccode" integer NOT NULL,
  "docdesc" citext NOT NULL CONSTRAINT "documentnumbering_docdesc_len" CHECK (char_length("docdesc") <= 50),
  "module" citext NOT NULL CONSTRAINT "documentnumbering_module_len" CHECK (char_length("module") <= 5),
  "username" citext CONSTRAINT "documentnumbering_username_len" CHECK (char_length("username") <= 25),
  "startdate" timestamp(3) NOT NULL,
  "startmiti" citext CONSTRAINT "documentnumbering_startmiti_len" CHECK (char_length("startmiti") <= 10),
  "enddate" timestamp(3) NOT NULL,
  "endmiti" citext CONSTRAINT "documentnumbering_endmiti_len" CHECK (char_length("endmiti") <= 10),
  "numberingtype" citext CONSTRAINT "documentnumbering_numberingtype_len" CHECK (char_length("numberingtype") <= 1),
  "prefix" citext CONSTRAINT "documentnumbering_prefix_len" CHECK (char_length("prefix") <= 6),
  "suffix" citext CONSTRAINT "documentnumbering_suffix_len" CHECK (char_length("suffix") <= 6),
  "totlenght" integer,
  "fillzero" citext NOT NULL CONSTRAINT "documentnumbering_fillzero_len" CHECK (char_length("fillzero") <= 1),
  "startnumber" integer,
  "endnumber" integer,
  "currentnum" integer,
  "enabled" citext NOT NULL CONSTRAINT "documentnumbering_enabled_len" CHECK (char_length("enabled") <= 1),
  CONSTRAINT "pk_documentnumbering" PRIMARY KEY ("doccode")
);

CREATE TABLE "narrationmaster" (
  "narrdesc" citext NOT NULL CONSTRAINT "narrationmaster_narrdesc_len" CHECK (char_length("narrdesc") <= 1024),
  CONSTRAINT "pk_narrationmaster" PRIMARY KEY ("narrdesc")
);

CREATE TABLE "openingmaster" (
  "vno" citext NOT NULL CONSTRAINT "openingmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "openingmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "currcode" citext CONSTRAINT "openingmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "remarks" citext CONSTRAINT "openingmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_openingmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_openingmaster_1" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode")
);

CREATE TABLE "openingdetails" (
  "vno" citext NOT NULL CONSTRAINT "openingdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "openingdetails_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "openingdetails_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "openingdetails_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "classcode1" citext CONSTRAINT "openingdetails_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "openingdetails_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "openingdetails_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "openingdetails_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "drcurramt" numeric(18,8) NOT NULL,
  "crcurramt" numeric(18,8) NOT NULL,
  "drlocalamt" numeric(18,8) NOT NULL,
  "crlocalamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "openingdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_openingdetails_1" FOREIGN KEY ("vno") REFERENCES "openingmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_openingdetails_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_openingdetails_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_openingdetails_4" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_openingdetails_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_openingdetails_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_openingdetails_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_openingdetails_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "budgetmaster" (
  "vno" citext NOT NULL CONSTRAINT "budgetmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "budgetmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "currcode" citext CONSTRAINT "budgetmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "remarks" citext CONSTRAINT "budgetmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_budgetmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_budgetmaster_1" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode")
);

CREATE TABLE "budgetdetails" (
  "vno" citext NOT NULL CONSTRAINT "budgetdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "budgetdetails_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "budgetdetails_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "budgetdetails_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "classcode1" citext CONSTRAINT "budgetdetails_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "budgetdetails_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "budgetdetails_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "budgetdetails_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "budgetdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_budgetdetails_1" FOREIGN KEY ("vno") REFERENCES "budgetmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_budgetdetails_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_budgetdetails_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_budgetdetails_4" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_budgetdetails_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_budgetdetails_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_budgetdetails_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_budgetdetails_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "journalmaster" (
  "vno" citext NOT NULL CONSTRAINT "journalmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "journalmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "currcode" citext CONSTRAINT "journalmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "remarks" citext CONSTRAINT "journalmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_journalmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_journalmaster_1" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode")
);

CREATE TABLE "journaldetails" (
  "vno" citext NOT NULL CONSTRAINT "journaldetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "journaldetails_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "journaldetails_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "journaldetails_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "classcode1" citext CONSTRAINT "journaldetails_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "journaldetails_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "journaldetails_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "journaldetails_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "drcurramt" numeric(18,8) NOT NULL,
  "crcurramt" numeric(18,8) NOT NULL,
  "drlocalamt" numeric(18,8) NOT NULL,
  "crlocalamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "journaldetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_journaldetails_1" FOREIGN KEY ("vno") REFERENCES "journalmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_journaldetails_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_journaldetails_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_journaldetails_4" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_journaldetails_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_journaldetails_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_journaldetails_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_journaldetails_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "cashbankmaster" (
  "vno" citext NOT NULL CONSTRAINT "cashbankmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "cashbankmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "cashbankmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "chqno" citext CONSTRAINT "cashbankmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "cashbankmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "currcode" citext CONSTRAINT "cashbankmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "remarks" citext CONSTRAINT "cashbankmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  "vtype" citext CONSTRAINT "cashbankmaster_vtype_len" CHECK (char_length("vtype") <= 10),
  CONSTRAINT "pk_cashbankmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_cashbankmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_cashbankmaster_2" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode")
);

CREATE TABLE "cashbankdetails" (
  "vno" citext NOT NULL CONSTRAINT "cashbankdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "cashbankdetails_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "cashbankdetails_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "cashbankdetails_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "classcode1" citext CONSTRAINT "cashbankdetails_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "cashbankdetails_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "cashbankdetails_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "cashbankdetails_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "reccurramt" numeric(18,8) NOT NULL,
  "paycurramt" numeric(18,8) NOT NULL,
  "reclocalamt" numeric(18,8) NOT NULL,
  "paylocalamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "cashbankdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_cashbankdetails_1" FOREIGN KEY ("vno") REFERENCES "cashbankmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_cashbankdetails_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_cashbankdetails_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_cashbankdetails_4" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_cashbankdetails_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_cashbankdetails_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_cashbankdetails_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_cashbankdetails_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "debitnotemaster" (
  "vno" citext NOT NULL CONSTRAINT "debitnotemaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "debitnotemaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "debitnotemaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "debitnotemaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "debitnotemaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "debitnotemaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "debitnotemaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "debitnotemaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "debitnotemaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "debitnotemaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "debitnotemaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_debitnotemaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_debitnotemaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_debitnotemaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_debitnotemaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_debitnotemaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_debitnotemaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_debitnotemaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_debitnotemaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_debitnotemaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "debitnotedetails" (
  "vno" citext NOT NULL CONSTRAINT "debitnotedetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "debitnotedetails_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "debitnotedetails_slcode_len" CHECK (char_length("slcode") <= 15),
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "debitnotedetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_debitnotedetails_1" FOREIGN KEY ("vno") REFERENCES "debitnotemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_debitnotedetails_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_debitnotedetails_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode")
);

CREATE TABLE "creditnotemaster" (
  "vno" citext NOT NULL CONSTRAINT "creditnotemaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "creditnotemaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "creditnotemaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "creditnotemaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "creditnotemaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "creditnotemaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "creditnotemaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "creditnotemaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "creditnotemaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "creditnotemaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "creditnotemaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_creditnotemaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_creditnotemaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_creditnotemaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_creditnotemaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_creditnotemaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_creditnotemaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_creditnotemaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_creditnotemaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_creditnotemaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "creditnotedetails" (
  "vno" citext NOT NULL CONSTRAINT "creditnotedetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "creditnotedetails_glcode_len" CHECK (char_length("glcode") <= 15),
  "slcode" citext CONSTRAINT "creditnotedetails_slcode_len" CHECK (char_length("slcode") <= 15),
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "creditnotedetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_creditnotedetails_1" FOREIGN KEY ("vno") REFERENCES "creditnotemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_creditnotedetails_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_creditnotedetails_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode")
);

CREATE TABLE "purchaseordermaster" (
  "vno" citext NOT NULL CONSTRAINT "purchaseordermaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "purchaseordermaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "oano" citext CONSTRAINT "purchaseordermaster_oano_len" CHECK (char_length("oano") <= 10),
  "oadate" timestamp(3),
  "oamiti" citext CONSTRAINT "purchaseordermaster_oamiti_len" CHECK (char_length("oamiti") <= 10),
  "glcode" citext NOT NULL CONSTRAINT "purchaseordermaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "partyname" citext CONSTRAINT "purchaseordermaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "purchaseordermaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "purchaseordermaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "purchaseordermaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "purchaseordermaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "purchaseordermaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "purchaseordermaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "purchaseordermaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "purchaseordermaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "purchaseordermaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "purchaseordermaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "purchaseordermaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_purchaseordermaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_purchaseordermaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_purchaseordermaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_purchaseordermaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_purchaseordermaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_purchaseordermaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseordermaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseordermaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseordermaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "purchaseorderdetails" (
  "vno" citext NOT NULL CONSTRAINT "purchaseorderdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "purchaseorderdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "purchaseorderdetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "purchaseorderdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_purchaseorderdetails_1" FOREIGN KEY ("vno") REFERENCES "purchaseordermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchaseorderdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_purchaseorderdetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "purchaseorderotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "purchaseorderotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "purchaseorderotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "purchaseorderotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "purchaseorderotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "purchaseorderotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "purchaseorderotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "purchaseorderotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "purchaseorderotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "purchaseorderotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "purchaseorderotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "purchaseorderotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "purchaseorderotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "purchaseorderotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "purchaseorderotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_purchaseorderotherdetails_1" FOREIGN KEY ("vno") REFERENCES "purchaseordermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "purchaseorderterm" (
  "vno" citext NOT NULL CONSTRAINT "purchaseorderterm_vno_len" CHECK (char_length("vno") <= 15),
  "ptcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "ptsign" citext NOT NULL CONSTRAINT "purchaseorderterm_ptsign_len" CHECK (char_length("ptsign") <= 1),
  "trmtype" citext CONSTRAINT "purchaseorderterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_purchaseorderterm_1" FOREIGN KEY ("vno") REFERENCES "purchaseordermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchaseorderterm_2" FOREIGN KEY ("ptcode") REFERENCES "purchasebillingterm" ("ptcode")
);

CREATE TABLE "purchasechallanmaster" (
  "vno" citext NOT NULL CONSTRAINT "purchasechallanmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "purchasechallanmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "purchasechallanmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "partyname" citext CONSTRAINT "purchasechallanmaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "purchasechallanmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "purchasechallanmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "purchasechallanmaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "purchasechallanmaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "purchasechallanmaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "purchasechallanmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "purchasechallanmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "purchasechallanmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "purchasechallanmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "purchasechallanmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "purchasechallanmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_purchasechallanmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_purchasechallanmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_purchasechallanmaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_purchasechallanmaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_purchasechallanmaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_purchasechallanmaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchasechallanmaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchasechallanmaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchasechallanmaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "purchasechallandetails" (
  "vno" citext NOT NULL CONSTRAINT "purchasechallandetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "purchasechallandetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "purchasechallandetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "purchasechallandetails_narration_len" CHECK (char_length("narration") <= 1024),
  "ordersno" integer,
  "orderno" citext CONSTRAINT "purchasechallandetails_orderno_len" CHECK (char_length("orderno") <= 15),
  "batchno" citext CONSTRAINT "purchasechallandetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "purchasechallandetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "purchasechallandetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "purchasechallandetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "purchasechallandetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "purchasechallandetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "purchasechallandetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "purchasechallandetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_purchasechallandetails_1" FOREIGN KEY ("vno") REFERENCES "purchasechallanmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchasechallandetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_purchasechallandetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "purchasechallanotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "purchasechallanotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "purchasechallanotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "purchasechallanotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "purchasechallanotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "purchasechallanotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "purchasechallanotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "purchasechallanotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "purchasechallanotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "purchasechallanotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "purchasechallanotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "purchasechallanotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "purchasechallanotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "purchasechallanotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "purchasechallanotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_purchasechallanotherdetails_1" FOREIGN KEY ("vno") REFERENCES "purchasechallanmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "purchasechallanterm" (
  "vno" citext NOT NULL CONSTRAINT "purchasechallanterm_vno_len" CHECK (char_length("vno") <= 15),
  "ptcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "ptsign" citext NOT NULL CONSTRAINT "purchasechallanterm_ptsign_len" CHECK (char_length("ptsign") <= 1),
  "trmtype" citext CONSTRAINT "purchasechallanterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_purchasechallanterm_1" FOREIGN KEY ("vno") REFERENCES "purchasechallanmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchasechallanterm_2" FOREIGN KEY ("ptcode") REFERENCES "purchasebillingterm" ("ptcode")
);

CREATE TABLE "purchaseinvoicemaster" (
  "vno" citext NOT NULL CONSTRAINT "purchaseinvoicemaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "purchaseinvoicemaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "purchaseinvoicemaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "dueday" integer,
  "duedate" timestamp(3),
  "duemiti" citext CONSTRAINT "purchaseinvoicemaster_duemiti_len" CHECK (char_length("duemiti") <= 10),
  "partyname" citext CONSTRAINT "purchaseinvoicemaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "purchaseinvoicemaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "purchaseinvoicemaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "purchaseinvoicemaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "purchaseinvoicemaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "purchaseinvoicemaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "purchaseinvoicemaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "purchaseinvoicemaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "purchaseinvoicemaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "purchaseinvoicemaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "purchaseinvoicemaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "purchaseinvoicemaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  "morderno" citext CONSTRAINT "purchaseinvoicemaster_morderno_len" CHECK (char_length("morderno") <= 15),
  "morderdate" timestamp(3),
  "mordermiti" citext CONSTRAINT "purchaseinvoicemaster_mordermiti_len" CHECK (char_length("mordermiti") <= 10),
  "mchallanno" citext CONSTRAINT "purchaseinvoicemaster_mchallanno_len" CHECK (char_length("mchallanno") <= 15),
  "mchallandate" timestamp(3),
  "mchallanmiti" citext CONSTRAINT "purchaseinvoicemaster_mchallanmiti_len" CHECK (char_length("mchallanmiti") <= 10),
  CONSTRAINT "pk_purchaseinvoicemaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_purchaseinvoicemaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseinvoicemaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "purchaseinvoicedetails" (
  "vno" citext NOT NULL CONSTRAINT "purchaseinvoicedetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "purchaseinvoicedetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "purchaseinvoicedetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "purchaseinvoicedetails_narration_len" CHECK (char_length("narration") <= 1024),
  "ordersno" integer,
  "orderno" citext CONSTRAINT "purchaseinvoicedetails_orderno_len" CHECK (char_length("orderno") <= 15),
  "challansno" integer,
  "challanno" citext CONSTRAINT "purchaseinvoicedetails_challanno_len" CHECK (char_length("challanno") <= 15),
  "batchno" citext CONSTRAINT "purchaseinvoicedetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "purchaseinvoicedetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "purchaseinvoicedetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "purchaseinvoicedetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "purchaseinvoicedetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "purchaseinvoicedetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "purchaseinvoicedetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "purchaseinvoicedetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_purchaseinvoicedetails_1" FOREIGN KEY ("vno") REFERENCES "purchaseinvoicemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchaseinvoicedetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_purchaseinvoicedetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "purchaseinvoiceotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "purchaseinvoiceotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "purchaseinvoiceotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "purchaseinvoiceotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "purchaseinvoiceotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "purchaseinvoiceotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "purchaseinvoiceotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "purchaseinvoiceotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "purchaseinvoiceotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "purchaseinvoiceotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "purchaseinvoiceotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "purchaseinvoiceotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "purchaseinvoiceotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "purchaseinvoiceotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "purchaseinvoiceotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  "ppvalue" numeric(18,8),
  "pptax" numeric(18,8),
  CONSTRAINT "fk_purchaseinvoiceotherdetails_1" FOREIGN KEY ("vno") REFERENCES "purchaseinvoicemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "purchaseinvoiceterm" (
  "vno" citext NOT NULL CONSTRAINT "purchaseinvoiceterm_vno_len" CHECK (char_length("vno") <= 15),
  "ptcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "ptsign" citext NOT NULL CONSTRAINT "purchaseinvoiceterm_ptsign_len" CHECK (char_length("ptsign") <= 1),
  "trmtype" citext CONSTRAINT "purchaseinvoiceterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_purchaseinvoiceterm_1" FOREIGN KEY ("vno") REFERENCES "purchaseinvoicemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchaseinvoiceterm_2" FOREIGN KEY ("ptcode") REFERENCES "purchasebillingterm" ("ptcode")
);

CREATE TABLE "purchasereturnmaster" (
  "vno" citext NOT NULL CONSTRAINT "purchasereturnmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "purchasereturnmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "purchasereturnmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "refinvno" citext CONSTRAINT "purchasereturnmaster_refinvno_len" CHECK (char_length("refinvno") <= 50),
  "refinvdate" timestamp(3),
  "refinvmiti" citext CONSTRAINT "purchasereturnmaster_refinvmiti_len" CHECK (char_length("refinvmiti") <= 10),
  "partyname" citext CONSTRAINT "purchasereturnmaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "purchasereturnmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "purchasereturnmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "purchasereturnmaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "purchasereturnmaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "purchasereturnmaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "purchasereturnmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "purchasereturnmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "purchasereturnmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "purchasereturnmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "purchasereturnmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "purchasereturnmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_purchasereturnmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_purchasereturnmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_purchasereturnmaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_purchasereturnmaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_purchasereturnmaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_purchasereturnmaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchasereturnmaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchasereturnmaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchasereturnmaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "purchasereturndetails" (
  "vno" citext NOT NULL CONSTRAINT "purchasereturndetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "purchasereturndetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "purchasereturndetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "purchasereturndetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "purchasereturndetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "purchasereturndetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "purchasereturndetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "purchasereturndetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "purchasereturndetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "purchasereturndetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "purchasereturndetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "purchasereturndetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_purchasereturndetails_1" FOREIGN KEY ("vno") REFERENCES "purchasereturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchasereturndetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_purchasereturndetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "purchasereturnotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "purchasereturnotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "purchasereturnotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "purchasereturnotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "purchasereturnotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "purchasereturnotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "purchasereturnotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "purchasereturnotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "purchasereturnotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "purchasereturnotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "purchasereturnotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "purchasereturnotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "purchasereturnotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "purchasereturnotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "purchasereturnotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_purchasereturnotherdetails_1" FOREIGN KEY ("vno") REFERENCES "purchasereturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "purchasereturnterm" (
  "vno" citext NOT NULL CONSTRAINT "purchasereturnterm_vno_len" CHECK (char_length("vno") <= 15),
  "ptcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "ptsign" citext NOT NULL CONSTRAINT "purchasereturnterm_ptsign_len" CHECK (char_length("ptsign") <= 1),
  "trmtype" citext CONSTRAINT "purchasereturnterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_purchasereturnterm_1" FOREIGN KEY ("vno") REFERENCES "purchasereturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchasereturnterm_2" FOREIGN KEY ("ptcode") REFERENCES "purchasebillingterm" ("ptcode")
);

CREATE TABLE "purchaseexpreturnmaster" (
  "vno" citext NOT NULL CONSTRAINT "purchaseexpreturnmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "purchaseexpreturnmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "purchaseexpreturnmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "refinvno" citext CONSTRAINT "purchaseexpreturnmaster_refinvno_len" CHECK (char_length("refinvno") <= 50),
  "refinvdate" timestamp(3),
  "refinvmiti" citext CONSTRAINT "purchaseexpreturnmaster_refinvmiti_len" CHECK (char_length("refinvmiti") <= 10),
  "partyname" citext CONSTRAINT "purchaseexpreturnmaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "purchaseexpreturnmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "purchaseexpreturnmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "purchaseexpreturnmaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "purchaseexpreturnmaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "purchaseexpreturnmaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "purchaseexpreturnmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "purchaseexpreturnmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "purchaseexpreturnmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "purchaseexpreturnmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "purchaseexpreturnmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "purchaseexpreturnmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_purchaseexpreturnmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_purchaseexpreturnmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_purchaseexpreturnmaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "purchaseexpreturndetails" (
  "vno" citext NOT NULL CONSTRAINT "purchaseexpreturndetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "purchaseexpreturndetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "purchaseexpreturndetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "purchaseexpreturndetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "purchaseexpreturndetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "purchaseexpreturndetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "purchaseexpreturndetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "purchaseexpreturndetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "purchaseexpreturndetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "purchaseexpreturndetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "purchaseexpreturndetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "purchaseexpreturndetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_purchaseexpreturndetails_1" FOREIGN KEY ("vno") REFERENCES "purchaseexpreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchaseexpreturndetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_purchaseexpreturndetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "purchaseexpreturnotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "purchaseexpreturnotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "purchaseexpreturnotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "purchaseexpreturnotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "purchaseexpreturnotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "purchaseexpreturnotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "purchaseexpreturnotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "purchaseexpreturnotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "purchaseexpreturnotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "purchaseexpreturnotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "purchaseexpreturnotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "purchaseexpreturnotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "purchaseexpreturnotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "purchaseexpreturnotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "purchaseexpreturnotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_purchaseexpreturnotherdetails_1" FOREIGN KEY ("vno") REFERENCES "purchaseexpreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "purchaseexpreturnterm" (
  "vno" citext NOT NULL CONSTRAINT "purchaseexpreturnterm_vno_len" CHECK (char_length("vno") <= 15),
  "ptcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "ptsign" citext NOT NULL CONSTRAINT "purchaseexpreturnterm_ptsign_len" CHECK (char_length("ptsign") <= 1),
  "trmtype" citext CONSTRAINT "purchaseexpreturnterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_purchaseexpreturnterm_1" FOREIGN KEY ("vno") REFERENCES "purchaseexpreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_purchaseexpreturnterm_2" FOREIGN KEY ("ptcode") REFERENCES "purchasebillingterm" ("ptcode")
);

CREATE TABLE "salesordermaster" (
  "vno" citext NOT NULL CONSTRAINT "salesordermaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "salesordermaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "oano" citext CONSTRAINT "salesordermaster_oano_len" CHECK (char_length("oano") <= 10),
  "oadate" timestamp(3),
  "oamiti" citext CONSTRAINT "salesordermaster_oamiti_len" CHECK (char_length("oamiti") <= 10),
  "glcode" citext NOT NULL CONSTRAINT "salesordermaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "partyname" citext CONSTRAINT "salesordermaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "salesordermaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "salesordermaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "salesordermaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "salesordermaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "salesordermaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "salesordermaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "salesordermaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "salesordermaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "salesordermaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "salesordermaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "salesordermaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_salesordermaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_salesordermaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_salesordermaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_salesordermaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_salesordermaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_salesordermaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesordermaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesordermaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesordermaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "salesorderdetails" (
  "vno" citext NOT NULL CONSTRAINT "salesorderdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "salesorderdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "salesorderdetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "salesorderdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_salesorderdetails_1" FOREIGN KEY ("vno") REFERENCES "salesordermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesorderdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_salesorderdetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "salesorderotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "salesorderotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "salesorderotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "salesorderotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "salesorderotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "salesorderotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "salesorderotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "salesorderotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "salesorderotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "salesorderotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "salesorderotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "salesorderotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "salesorderotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "salesorderotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "salesorderotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_salesorderotherdetails_1" FOREIGN KEY ("vno") REFERENCES "salesordermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "salesorderterm" (
  "vno" citext NOT NULL CONSTRAINT "salesorderterm_vno_len" CHECK (char_length("vno") <= 15),
  "stcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "stsign" citext NOT NULL CONSTRAINT "salesorderterm_stsign_len" CHECK (char_length("stsign") <= 1),
  "trmtype" citext CONSTRAINT "salesorderterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_salesorderterm_1" FOREIGN KEY ("vno") REFERENCES "salesordermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesorderterm_2" FOREIGN KEY ("stcode") REFERENCES "salesbillingterm" ("stcode")
);

CREATE TABLE "saleschallanmaster" (
  "vno" citext NOT NULL CONSTRAINT "saleschallanmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "saleschallanmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "saleschallanmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "partyname" citext CONSTRAINT "saleschallanmaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "saleschallanmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "saleschallanmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "saleschallanmaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "saleschallanmaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "saleschallanmaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "saleschallanmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "saleschallanmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "saleschallanmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "saleschallanmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "saleschallanmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "saleschallanmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_saleschallanmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_saleschallanmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_saleschallanmaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_saleschallanmaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_saleschallanmaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_saleschallanmaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_saleschallanmaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_saleschallanmaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_saleschallanmaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "saleschallandetails" (
  "vno" citext NOT NULL CONSTRAINT "saleschallandetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "saleschallandetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "saleschallandetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "saleschallandetails_narration_len" CHECK (char_length("narration") <= 1024),
  "ordersno" integer,
  "orderno" citext CONSTRAINT "saleschallandetails_orderno_len" CHECK (char_length("orderno") <= 15),
  "batchno" citext CONSTRAINT "saleschallandetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "saleschallandetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "saleschallandetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "saleschallandetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "saleschallandetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "saleschallandetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "saleschallandetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "saleschallandetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_saleschallandetails_1" FOREIGN KEY ("vno") REFERENCES "saleschallanmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_saleschallandetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_saleschallandetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "saleschallanotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "saleschallanotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "saleschallanotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "saleschallanotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "saleschallanotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "saleschallanotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "saleschallanotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "saleschallanotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "saleschallanotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "saleschallanotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "saleschallanotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "saleschallanotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "saleschallanotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "saleschallanotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "saleschallanotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_saleschallanotherdetails_1" FOREIGN KEY ("vno") REFERENCES "saleschallanmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "saleschallanterm" (
  "vno" citext NOT NULL CONSTRAINT "saleschallanterm_vno_len" CHECK (char_length("vno") <= 15),
  "stcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "stsign" citext NOT NULL CONSTRAINT "saleschallanterm_stsign_len" CHECK (char_length("stsign") <= 1),
  "trmtype" citext CONSTRAINT "saleschallanterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_saleschallanterm_1" FOREIGN KEY ("vno") REFERENCES "saleschallanmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_saleschallanterm_2" FOREIGN KEY ("stcode") REFERENCES "salesbillingterm" ("stcode")
);

CREATE TABLE "salesinvoicemaster" (
  "vno" citext NOT NULL CONSTRAINT "salesinvoicemaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "salesinvoicemaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "salesinvoicemaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "dueday" integer,
  "duedate" timestamp(3),
  "duemiti" citext CONSTRAINT "salesinvoicemaster_duemiti_len" CHECK (char_length("duemiti") <= 10),
  "partyname" citext CONSTRAINT "salesinvoicemaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "salesinvoicemaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "salesinvoicemaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "salesinvoicemaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "salesinvoicemaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "salesinvoicemaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "salesinvoicemaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "salesinvoicemaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "salesinvoicemaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "salesinvoicemaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "salesinvoicemaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "salesinvoicemaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "printcount" integer,
  "usercode" integer,
  "morderno" citext CONSTRAINT "salesinvoicemaster_morderno_len" CHECK (char_length("morderno") <= 15),
  "morderdate" timestamp(3),
  "mordermiti" citext CONSTRAINT "salesinvoicemaster_mordermiti_len" CHECK (char_length("mordermiti") <= 10),
  "mchallanno" citext CONSTRAINT "salesinvoicemaster_mchallanno_len" CHECK (char_length("mchallanno") <= 15),
  "mchallandate" timestamp(3),
  "mchallanmiti" citext CONSTRAINT "salesinvoicemaster_mchallanmiti_len" CHECK (char_length("mchallanmiti") <= 10),
  "irdpostdate" timestamp(3),
  CONSTRAINT "pk_salesinvoicemaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_salesinvoicemaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_salesinvoicemaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_salesinvoicemaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_salesinvoicemaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_salesinvoicemaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesinvoicemaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesinvoicemaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesinvoicemaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "salesinvoicedetails" (
  "vno" citext NOT NULL CONSTRAINT "salesinvoicedetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "salesinvoicedetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "salesinvoicedetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "salesinvoicedetails_narration_len" CHECK (char_length("narration") <= 1024),
  "ordersno" integer,
  "orderno" citext CONSTRAINT "salesinvoicedetails_orderno_len" CHECK (char_length("orderno") <= 15),
  "challansno" integer,
  "challanno" citext CONSTRAINT "salesinvoicedetails_challanno_len" CHECK (char_length("challanno") <= 15),
  "batchno" citext CONSTRAINT "salesinvoicedetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "salesinvoicedetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "salesinvoicedetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "salesinvoicedetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "salesinvoicedetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "salesinvoicedetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "salesinvoicedetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "salesinvoicedetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_salesinvoicedetails_1" FOREIGN KEY ("vno") REFERENCES "salesinvoicemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesinvoicedetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_salesinvoicedetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "salesinvoiceotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "salesinvoiceotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "salesinvoiceotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "salesinvoiceotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "salesinvoiceotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "salesinvoiceotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "salesinvoiceotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "salesinvoiceotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "salesinvoiceotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "salesinvoiceotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "localinvamt" numeric(18,8),
  "vat" citext CONSTRAINT "salesinvoiceotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "salesinvoiceotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "salesinvoiceotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "salesinvoiceotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "salesinvoiceotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_salesinvoiceotherdetails_1" FOREIGN KEY ("vno") REFERENCES "salesinvoicemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "salesinvoiceterm" (
  "vno" citext NOT NULL CONSTRAINT "salesinvoiceterm_vno_len" CHECK (char_length("vno") <= 15),
  "stcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "stsign" citext NOT NULL CONSTRAINT "salesinvoiceterm_stsign_len" CHECK (char_length("stsign") <= 1),
  "trmtype" citext CONSTRAINT "salesinvoiceterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_salesinvoiceterm_1" FOREIGN KEY ("vno") REFERENCES "salesinvoicemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesinvoiceterm_2" FOREIGN KEY ("stcode") REFERENCES "salesbillingterm" ("stcode")
);

CREATE TABLE "salesreturnmaster" (
  "vno" citext NOT NULL CONSTRAINT "salesreturnmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "salesreturnmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "salesreturnmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "refinvno" citext CONSTRAINT "salesreturnmaster_refinvno_len" CHECK (char_length("refinvno") <= 50),
  "refinvdate" timestamp(3),
  "refinvmiti" citext CONSTRAINT "salesreturnmaster_refinvmiti_len" CHECK (char_length("refinvmiti") <= 10),
  "partyname" citext CONSTRAINT "salesreturnmaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "salesreturnmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "salesreturnmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "salesreturnmaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "salesreturnmaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "salesreturnmaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "salesreturnmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "salesreturnmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "salesreturnmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "salesreturnmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "salesreturnmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "salesreturnmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  "printcount" integer,
  "irdpostdate" timestamp(3),
  CONSTRAINT "pk_salesreturnmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_salesreturnmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_salesreturnmaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_salesreturnmaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_salesreturnmaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_salesreturnmaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesreturnmaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesreturnmaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesreturnmaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "salesreturndetails" (
  "vno" citext NOT NULL CONSTRAINT "salesreturndetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "salesreturndetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "salesreturndetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "salesreturndetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "salesreturndetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "salesreturndetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "salesreturndetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "salesreturndetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "salesreturndetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "salesreturndetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "salesreturndetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "salesreturndetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_salesreturndetails_1" FOREIGN KEY ("vno") REFERENCES "salesreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesreturndetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_salesreturndetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "salesreturnotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "salesreturnotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "salesreturnotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "salesreturnotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "salesreturnotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "salesreturnotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "salesreturnotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "salesreturnotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "salesreturnotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "salesreturnotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "salesreturnotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "salesreturnotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "salesreturnotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "salesreturnotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "salesreturnotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_salesreturnotherdetails_1" FOREIGN KEY ("vno") REFERENCES "salesreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "salesreturnterm" (
  "vno" citext NOT NULL CONSTRAINT "salesreturnterm_vno_len" CHECK (char_length("vno") <= 15),
  "stcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "stsign" citext NOT NULL CONSTRAINT "salesreturnterm_stsign_len" CHECK (char_length("stsign") <= 1),
  "trmtype" citext CONSTRAINT "salesreturnterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_salesreturnterm_1" FOREIGN KEY ("vno") REFERENCES "salesreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesreturnterm_2" FOREIGN KEY ("stcode") REFERENCES "salesbillingterm" ("stcode")
);

CREATE TABLE "salesexpreturnmaster" (
  "vno" citext NOT NULL CONSTRAINT "salesexpreturnmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "salesexpreturnmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "glcode" citext NOT NULL CONSTRAINT "salesexpreturnmaster_glcode_len" CHECK (char_length("glcode") <= 15),
  "refinvno" citext CONSTRAINT "salesexpreturnmaster_refinvno_len" CHECK (char_length("refinvno") <= 50),
  "refinvdate" timestamp(3),
  "refinvmiti" citext CONSTRAINT "salesexpreturnmaster_refinvmiti_len" CHECK (char_length("refinvmiti") <= 10),
  "partyname" citext CONSTRAINT "salesexpreturnmaster_partyname_len" CHECK (char_length("partyname") <= 50),
  "chqno" citext CONSTRAINT "salesexpreturnmaster_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "salesexpreturnmaster_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "vatno" citext CONSTRAINT "salesexpreturnmaster_vatno_len" CHECK (char_length("vatno") <= 15),
  "slcode" citext CONSTRAINT "salesexpreturnmaster_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "salesexpreturnmaster_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "salesexpreturnmaster_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "salesexpreturnmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "salesexpreturnmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "salesexpreturnmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "salesexpreturnmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "salesexpreturnmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_salesexpreturnmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_salesexpreturnmaster_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_salesexpreturnmaster_2" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_salesexpreturnmaster_3" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_salesexpreturnmaster_4" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_salesexpreturnmaster_5" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesexpreturnmaster_6" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesexpreturnmaster_7" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_salesexpreturnmaster_8" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "salesexpreturndetails" (
  "vno" citext NOT NULL CONSTRAINT "salesexpreturndetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "salesexpreturndetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "salesexpreturndetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "currrate" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "curramt" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "salesexpreturndetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "salesexpreturndetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "salesexpreturndetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "salesexpreturndetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "salesexpreturndetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "salesexpreturndetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "salesexpreturndetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "salesexpreturndetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "salesexpreturndetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_salesexpreturndetails_1" FOREIGN KEY ("vno") REFERENCES "salesexpreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesexpreturndetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_salesexpreturndetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "salesexpreturnotherdetails" (
  "vno" citext NOT NULL CONSTRAINT "salesexpreturnotherdetails_vno_len" CHECK (char_length("vno") <= 15),
  "country" citext CONSTRAINT "salesexpreturnotherdetails_country_len" CHECK (char_length("country") <= 50),
  "city" citext CONSTRAINT "salesexpreturnotherdetails_city_len" CHECK (char_length("city") <= 50),
  "address" citext CONSTRAINT "salesexpreturnotherdetails_address_len" CHECK (char_length("address") <= 50),
  "phone" citext CONSTRAINT "salesexpreturnotherdetails_phone_len" CHECK (char_length("phone") <= 15),
  "mobile" citext CONSTRAINT "salesexpreturnotherdetails_mobile_len" CHECK (char_length("mobile") <= 15),
  "contactperson" citext CONSTRAINT "salesexpreturnotherdetails_contactperson_len" CHECK (char_length("contactperson") <= 50),
  "ppno" citext CONSTRAINT "salesexpreturnotherdetails_ppno_len" CHECK (char_length("ppno") <= 15),
  "ppdate" citext CONSTRAINT "salesexpreturnotherdetails_ppdate_len" CHECK (char_length("ppdate") <= 10),
  "vat" citext CONSTRAINT "salesexpreturnotherdetails_vat_len" CHECK (char_length("vat") <= 15),
  "transport" citext CONSTRAINT "salesexpreturnotherdetails_transport_len" CHECK (char_length("transport") <= 25),
  "vehicle" citext CONSTRAINT "salesexpreturnotherdetails_vehicle_len" CHECK (char_length("vehicle") <= 15),
  "cnno" citext CONSTRAINT "salesexpreturnotherdetails_cnno_len" CHECK (char_length("cnno") <= 15),
  "cndate" citext CONSTRAINT "salesexpreturnotherdetails_cndate_len" CHECK (char_length("cndate") <= 10),
  CONSTRAINT "fk_salesexpreturnotherdetails_1" FOREIGN KEY ("vno") REFERENCES "salesexpreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "salesexpreturnterm" (
  "vno" citext NOT NULL CONSTRAINT "salesexpreturnterm_vno_len" CHECK (char_length("vno") <= 15),
  "stcode" integer NOT NULL,
  "sno" integer NOT NULL,
  "stsign" citext NOT NULL CONSTRAINT "salesexpreturnterm_stsign_len" CHECK (char_length("stsign") <= 1),
  "trmtype" citext CONSTRAINT "salesexpreturnterm_trmtype_len" CHECK (char_length("trmtype") <= 2),
  "currrate" numeric(18,8),
  "localrate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  CONSTRAINT "fk_salesexpreturnterm_1" FOREIGN KEY ("vno") REFERENCES "salesexpreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_salesexpreturnterm_2" FOREIGN KEY ("stcode") REFERENCES "salesbillingterm" ("stcode")
);

CREATE TABLE "stockopeningmaster" (
  "vno" citext NOT NULL CONSTRAINT "stockopeningmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "stockopeningmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "classcode1" citext CONSTRAINT "stockopeningmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "stockopeningmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "stockopeningmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "stockopeningmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "stockopeningmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_stockopeningmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_stockopeningmaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stockopeningmaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stockopeningmaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stockopeningmaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "stockopeningdetails" (
  "vno" citext NOT NULL CONSTRAINT "stockopeningdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "stockopeningdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "stockopeningdetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "stockopeningdetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "stockopeningdetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "stockopeningdetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "stockopeningdetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "stockopeningdetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "stockopeningdetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "stockopeningdetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "stockopeningdetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "stockopeningdetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_stockopeningdetails_1" FOREIGN KEY ("vno") REFERENCES "stockopeningmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_stockopeningdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_stockopeningdetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "stockadjmaster" (
  "vno" citext NOT NULL CONSTRAINT "stockadjmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "stockadjmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "refno" citext CONSTRAINT "stockadjmaster_refno_len" CHECK (char_length("refno") <= 50),
  "refdate" timestamp(3),
  "refmiti" citext CONSTRAINT "stockadjmaster_refmiti_len" CHECK (char_length("refmiti") <= 10),
  "classcode1" citext CONSTRAINT "stockadjmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "stockadjmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "stockadjmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "stockadjmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "adjtype" citext NOT NULL CONSTRAINT "stockadjmaster_adjtype_len" CHECK (char_length("adjtype") <= 1),
  "remarks" citext CONSTRAINT "stockadjmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_stockadjmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_stockadjmaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stockadjmaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stockadjmaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stockadjmaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "stockadjdetails" (
  "vno" citext NOT NULL CONSTRAINT "stockadjdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "stockadjdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "stockadjdetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "stockadjdetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "stockadjdetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "stockadjdetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "stockadjdetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "stockadjdetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "stockadjdetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "stockadjdetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "stockadjdetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "stockadjdetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_stockadjdetails_1" FOREIGN KEY ("vno") REFERENCES "stockadjmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_stockadjdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_stockadjdetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "godowntransfermaster" (
  "vno" citext NOT NULL CONSTRAINT "godowntransfermaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "godowntransfermaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "refno" citext CONSTRAINT "godowntransfermaster_refno_len" CHECK (char_length("refno") <= 50),
  "refdate" timestamp(3),
  "refmiti" citext CONSTRAINT "godowntransfermaster_refmiti_len" CHECK (char_length("refmiti") <= 10),
  "classcode1" citext CONSTRAINT "godowntransfermaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "godowntransfermaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "godowntransfermaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "godowntransfermaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "remarks" citext CONSTRAINT "godowntransfermaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_godowntransfermaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_godowntransfermaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_godowntransfermaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_godowntransfermaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_godowntransfermaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "godowntransferdetails" (
  "vno" citext NOT NULL CONSTRAINT "godowntransferdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "godowntransferdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "ingodowncode" citext CONSTRAINT "godowntransferdetails_ingodowncode_len" CHECK (char_length("ingodowncode") <= 15),
  "outgodowncode" citext CONSTRAINT "godowntransferdetails_outgodowncode_len" CHECK (char_length("outgodowncode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "godowntransferdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_godowntransferdetails_1" FOREIGN KEY ("vno") REFERENCES "godowntransfermaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_godowntransferdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_godowntransferdetails_3" FOREIGN KEY ("ingodowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_godowntransferdetails_4" FOREIGN KEY ("outgodowncode") REFERENCES "godown" ("godowncode")
);

CREATE TABLE "billofmaterial" (
  "vno" citext NOT NULL CONSTRAINT "billofmaterial_vno_len" CHECK (char_length("vno") <= 15),
  "bomdesc" citext NOT NULL CONSTRAINT "billofmaterial_bomdesc_len" CHECK (char_length("bomdesc") <= 50),
  "classcode1" citext CONSTRAINT "billofmaterial_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "billofmaterial_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "billofmaterial_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "billofmaterial_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "pcode" citext NOT NULL CONSTRAINT "billofmaterial_pcode_len" CHECK (char_length("pcode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "factor" numeric(18,8) NOT NULL,
  "remarks" citext CONSTRAINT "billofmaterial_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_billofmaterial" PRIMARY KEY ("vno"),
  CONSTRAINT "uq_billofmaterial_1" UNIQUE ("bomdesc"),
  CONSTRAINT "fk_billofmaterial_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_billofmaterial_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_billofmaterial_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_billofmaterial_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_billofmaterial_5" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode")
);

CREATE TABLE "billofdetails" (
  "vno" citext NOT NULL CONSTRAINT "billofdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "billofdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "billofdetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "cccode" citext CONSTRAINT "billofdetails_cccode_len" CHECK (char_length("cccode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "billofdetails_narration_len" CHECK (char_length("narration") <= 1024),
  CONSTRAINT "fk_billofdetails_1" FOREIGN KEY ("vno") REFERENCES "billofmaterial" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_billofdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_billofdetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_billofdetails_4" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "materialissuemaster" (
  "vno" citext NOT NULL CONSTRAINT "materialissuemaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "materialissuemaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "memono" citext CONSTRAINT "materialissuemaster_memono_len" CHECK (char_length("memono") <= 15),
  "factor" numeric(18,8) NOT NULL,
  "classcode1" citext CONSTRAINT "materialissuemaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "materialissuemaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "materialissuemaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "materialissuemaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "cccode" citext CONSTRAINT "materialissuemaster_cccode_len" CHECK (char_length("cccode") <= 15),
  "remarks" citext CONSTRAINT "materialissuemaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_materialissuemaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_materialissuemaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuemaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuemaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuemaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuemaster_5" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "materialissuedetails" (
  "vno" citext NOT NULL CONSTRAINT "materialissuedetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "materialissuedetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "materialissuedetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "cccode" citext CONSTRAINT "materialissuedetails_cccode_len" CHECK (char_length("cccode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "materialissuedetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "materialissuedetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "materialissuedetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "materialissuedetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "materialissuedetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "materialissuedetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "materialissuedetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "materialissuedetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "materialissuedetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_materialissuedetails_1" FOREIGN KEY ("vno") REFERENCES "materialissuemaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_materialissuedetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_materialissuedetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_materialissuedetails_4" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "materialissuereturnmaster" (
  "vno" citext NOT NULL CONSTRAINT "materialissuereturnmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "materialissuereturnmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "refinvno" citext CONSTRAINT "materialissuereturnmaster_refinvno_len" CHECK (char_length("refinvno") <= 50),
  "refinvdate" timestamp(3),
  "refinvmiti" citext CONSTRAINT "materialissuereturnmaster_refinvmiti_len" CHECK (char_length("refinvmiti") <= 10),
  "classcode1" citext CONSTRAINT "materialissuereturnmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "materialissuereturnmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "materialissuereturnmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "materialissuereturnmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "cccode" citext CONSTRAINT "materialissuereturnmaster_cccode_len" CHECK (char_length("cccode") <= 15),
  "remarks" citext CONSTRAINT "materialissuereturnmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_materialissuereturnmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_materialissuereturnmaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuereturnmaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuereturnmaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuereturnmaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_materialissuereturnmaster_5" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "materialissuereturndetails" (
  "vno" citext NOT NULL CONSTRAINT "materialissuereturndetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "materialissuereturndetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "materialissuereturndetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "cccode" citext CONSTRAINT "materialissuereturndetails_cccode_len" CHECK (char_length("cccode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "materialissuereturndetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "materialissuereturndetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "materialissuereturndetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "materialissuereturndetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "materialissuereturndetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "materialissuereturndetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "materialissuereturndetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "materialissuereturndetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "materialissuereturndetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_materialissuereturndetails_1" FOREIGN KEY ("vno") REFERENCES "materialissuereturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_materialissuereturndetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_materialissuereturndetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_materialissuereturndetails_4" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "finishedgoodsrecmaster" (
  "vno" citext NOT NULL CONSTRAINT "finishedgoodsrecmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "finishedgoodsrecmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "classcode1" citext CONSTRAINT "finishedgoodsrecmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "finishedgoodsrecmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "finishedgoodsrecmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "finishedgoodsrecmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "cccode" citext CONSTRAINT "finishedgoodsrecmaster_cccode_len" CHECK (char_length("cccode") <= 15),
  "remarks" citext CONSTRAINT "finishedgoodsrecmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_finishedgoodsrecmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_finishedgoodsrecmaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsrecmaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsrecmaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsrecmaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsrecmaster_5" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "finishedgoodsrecdetails" (
  "vno" citext NOT NULL CONSTRAINT "finishedgoodsrecdetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "finishedgoodsrecdetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "finishedgoodsrecdetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "cccode" citext CONSTRAINT "finishedgoodsrecdetails_cccode_len" CHECK (char_length("cccode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "finishedgoodsrecdetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "finishedgoodsrecdetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "finishedgoodsrecdetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "finishedgoodsrecdetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "finishedgoodsrecdetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "finishedgoodsrecdetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "finishedgoodsrecdetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "finishedgoodsrecdetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "finishedgoodsrecdetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_finishedgoodsrecdetails_1" FOREIGN KEY ("vno") REFERENCES "finishedgoodsrecmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_finishedgoodsrecdetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_finishedgoodsrecdetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_finishedgoodsrecdetails_4" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "finishedgoodsreturnmaster" (
  "vno" citext NOT NULL CONSTRAINT "finishedgoodsreturnmaster_vno_len" CHECK (char_length("vno") <= 15),
  "vdate" timestamp(3) NOT NULL,
  "vmiti" citext CONSTRAINT "finishedgoodsreturnmaster_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3) NOT NULL,
  "refinvno" citext CONSTRAINT "finishedgoodsreturnmaster_refinvno_len" CHECK (char_length("refinvno") <= 50),
  "refinvdate" timestamp(3),
  "refinvmiti" citext CONSTRAINT "finishedgoodsreturnmaster_refinvmiti_len" CHECK (char_length("refinvmiti") <= 10),
  "classcode1" citext CONSTRAINT "finishedgoodsreturnmaster_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "finishedgoodsreturnmaster_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "finishedgoodsreturnmaster_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "finishedgoodsreturnmaster_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "cccode" citext CONSTRAINT "finishedgoodsreturnmaster_cccode_len" CHECK (char_length("cccode") <= 15),
  "remarks" citext CONSTRAINT "finishedgoodsreturnmaster_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  CONSTRAINT "pk_finishedgoodsreturnmaster" PRIMARY KEY ("vno"),
  CONSTRAINT "fk_finishedgoodsreturnmaster_1" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsreturnmaster_2" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsreturnmaster_3" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsreturnmaster_4" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_finishedgoodsreturnmaster_5" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "finishedgoodsreturndetails" (
  "vno" citext NOT NULL CONSTRAINT "finishedgoodsreturndetails_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer NOT NULL,
  "pcode" citext NOT NULL CONSTRAINT "finishedgoodsreturndetails_pcode_len" CHECK (char_length("pcode") <= 15),
  "godowncode" citext CONSTRAINT "finishedgoodsreturndetails_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "cccode" citext CONSTRAINT "finishedgoodsreturndetails_cccode_len" CHECK (char_length("cccode") <= 15),
  "altqty" numeric(18,8) NOT NULL,
  "qty" numeric(18,8) NOT NULL,
  "localrate" numeric(18,8) NOT NULL,
  "localamt" numeric(18,8) NOT NULL,
  "narration" citext CONSTRAINT "finishedgoodsreturndetails_narration_len" CHECK (char_length("narration") <= 1024),
  "batchno" citext CONSTRAINT "finishedgoodsreturndetails_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "finishedgoodsreturndetails_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "finishedgoodsreturndetails_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "finishedgoodsreturndetails_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "finishedgoodsreturndetails_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "finishedgoodsreturndetails_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "finishedgoodsreturndetails_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "finishedgoodsreturndetails_fld5_len" CHECK (char_length("fld5") <= 100),
  CONSTRAINT "fk_finishedgoodsreturndetails_1" FOREIGN KEY ("vno") REFERENCES "finishedgoodsreturnmaster" ("vno") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_finishedgoodsreturndetails_2" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_finishedgoodsreturndetails_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_finishedgoodsreturndetails_4" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode")
);

CREATE TABLE "voucheradjust" (
  "sno" integer,
  "glcode" citext NOT NULL CONSTRAINT "voucheradjust_glcode_len" CHECK (char_length("glcode") <= 15),
  "drsource" citext NOT NULL CONSTRAINT "voucheradjust_drsource_len" CHECK (char_length("drsource") <= 15),
  "drvno" citext NOT NULL CONSTRAINT "voucheradjust_drvno_len" CHECK (char_length("drvno") <= 15),
  "drsno" citext NOT NULL CONSTRAINT "voucheradjust_drsno_len" CHECK (char_length("drsno") <= 15),
  "crsource" citext NOT NULL CONSTRAINT "voucheradjust_crsource_len" CHECK (char_length("crsource") <= 15),
  "crvno" citext NOT NULL CONSTRAINT "voucheradjust_crvno_len" CHECK (char_length("crvno") <= 15),
  "crsno" citext NOT NULL CONSTRAINT "voucheradjust_crsno_len" CHECK (char_length("crsno") <= 15),
  "amt" numeric(18,8) NOT NULL,
  CONSTRAINT "fk_voucheradjust_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode")
);

CREATE TABLE "actransaction" (
  "source" citext CONSTRAINT "actransaction_source_len" CHECK (char_length("source") <= 5),
  "vno" citext CONSTRAINT "actransaction_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer,
  "vdate" timestamp(3),
  "vmiti" citext CONSTRAINT "actransaction_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3),
  "glcode" citext CONSTRAINT "actransaction_glcode_len" CHECK (char_length("glcode") <= 15),
  "cbcode" citext CONSTRAINT "actransaction_cbcode_len" CHECK (char_length("cbcode") <= 15),
  "currdramt" numeric(18,8),
  "currcramt" numeric(18,8),
  "localdramt" numeric(18,8),
  "localcramt" numeric(18,8),
  "slcode" citext CONSTRAINT "actransaction_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "actransaction_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "actransaction_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "actransaction_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "actransaction_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "actransaction_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "actransaction_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "duedate" timestamp(3),
  "duemiti" citext CONSTRAINT "actransaction_duemiti_len" CHECK (char_length("duemiti") <= 10),
  "chqno" citext CONSTRAINT "actransaction_chqno_len" CHECK (char_length("chqno") <= 15),
  "chqdate" timestamp(3),
  "chqmiti" citext CONSTRAINT "actransaction_chqmiti_len" CHECK (char_length("chqmiti") <= 10),
  "narration" citext CONSTRAINT "actransaction_narration_len" CHECK (char_length("narration") <= 1024),
  "remarks" citext CONSTRAINT "actransaction_remarks_len" CHECK (char_length("remarks") <= 1024),
  "usercode" integer,
  "tmpamt" numeric(18,8),
  CONSTRAINT "fk_actransaction_1" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_actransaction_2" FOREIGN KEY ("cbcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_actransaction_3" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_actransaction_4" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_actransaction_5" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_actransaction_6" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_actransaction_7" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_actransaction_8" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_actransaction_9" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "stocktransaction" (
  "source" citext CONSTRAINT "stocktransaction_source_len" CHECK (char_length("source") <= 5),
  "vno" citext CONSTRAINT "stocktransaction_vno_len" CHECK (char_length("vno") <= 15),
  "sno" integer,
  "vdate" timestamp(3),
  "vmiti" citext CONSTRAINT "stocktransaction_vmiti_len" CHECK (char_length("vmiti") <= 10),
  "vtime" timestamp(3),
  "pcode" citext NOT NULL CONSTRAINT "stocktransaction_pcode_len" CHECK (char_length("pcode") <= 15),
  "glcode" citext CONSTRAINT "stocktransaction_glcode_len" CHECK (char_length("glcode") <= 15),
  "godowncode" citext CONSTRAINT "stocktransaction_godowncode_len" CHECK (char_length("godowncode") <= 15),
  "cccode" citext CONSTRAINT "stocktransaction_cccode_len" CHECK (char_length("cccode") <= 15),
  "mastcccode" citext CONSTRAINT "stocktransaction_mastcccode_len" CHECK (char_length("mastcccode") <= 15),
  "inaltqty" numeric(18,8),
  "inqty" numeric(18,8),
  "outaltqty" numeric(18,8),
  "outqty" numeric(18,8),
  "currprorate" numeric(18,8),
  "localprorate" numeric(18,8),
  "curramt" numeric(18,8),
  "localamt" numeric(18,8),
  "stockvalue" numeric(18,8),
  "salesvalue" numeric(18,8),
  "slcode" citext CONSTRAINT "stocktransaction_slcode_len" CHECK (char_length("slcode") <= 15),
  "agentcode" citext CONSTRAINT "stocktransaction_agentcode_len" CHECK (char_length("agentcode") <= 15),
  "currcode" citext CONSTRAINT "stocktransaction_currcode_len" CHECK (char_length("currcode") <= 15),
  "currrate" numeric(18,8),
  "classcode1" citext CONSTRAINT "stocktransaction_classcode1_len" CHECK (char_length("classcode1") <= 15),
  "classcode2" citext CONSTRAINT "stocktransaction_classcode2_len" CHECK (char_length("classcode2") <= 15),
  "classcode3" citext CONSTRAINT "stocktransaction_classcode3_len" CHECK (char_length("classcode3") <= 15),
  "classcode4" citext CONSTRAINT "stocktransaction_classcode4_len" CHECK (char_length("classcode4") <= 15),
  "narration" citext CONSTRAINT "stocktransaction_narration_len" CHECK (char_length("narration") <= 1024),
  "remarks" citext CONSTRAINT "stocktransaction_remarks_len" CHECK (char_length("remarks") <= 1024),
  "ordersno" integer,
  "orderno" citext CONSTRAINT "stocktransaction_orderno_len" CHECK (char_length("orderno") <= 15),
  "challansno" integer,
  "challanno" citext CONSTRAINT "stocktransaction_challanno_len" CHECK (char_length("challanno") <= 15),
  "usercode" integer,
  "batchno" citext CONSTRAINT "stocktransaction_batchno_len" CHECK (char_length("batchno") <= 15),
  "expdate" citext CONSTRAINT "stocktransaction_expdate_len" CHECK (char_length("expdate") <= 10),
  "mfgdate" citext CONSTRAINT "stocktransaction_mfgdate_len" CHECK (char_length("mfgdate") <= 10),
  "fld1" citext CONSTRAINT "stocktransaction_fld1_len" CHECK (char_length("fld1") <= 100),
  "fld2" citext CONSTRAINT "stocktransaction_fld2_len" CHECK (char_length("fld2") <= 100),
  "fld3" citext CONSTRAINT "stocktransaction_fld3_len" CHECK (char_length("fld3") <= 100),
  "fld4" citext CONSTRAINT "stocktransaction_fld4_len" CHECK (char_length("fld4") <= 100),
  "fld5" citext CONSTRAINT "stocktransaction_fld5_len" CHECK (char_length("fld5") <= 100),
  "altsource" citext CONSTRAINT "stocktransaction_altsource_len" CHECK (char_length("altsource") <= 5),
  CONSTRAINT "fk_stocktransaction_1" FOREIGN KEY ("pcode") REFERENCES "product" ("pcode"),
  CONSTRAINT "fk_stocktransaction_2" FOREIGN KEY ("glcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_stocktransaction_3" FOREIGN KEY ("godowncode") REFERENCES "godown" ("godowncode"),
  CONSTRAINT "fk_stocktransaction_4" FOREIGN KEY ("cccode") REFERENCES "costcenter" ("cccode"),
  CONSTRAINT "fk_stocktransaction_5" FOREIGN KEY ("mastcccode") REFERENCES "costcenter" ("cccode"),
  CONSTRAINT "fk_stocktransaction_6" FOREIGN KEY ("slcode") REFERENCES "subledger" ("slcode"),
  CONSTRAINT "fk_stocktransaction_7" FOREIGN KEY ("agentcode") REFERENCES "agent" ("agentcode"),
  CONSTRAINT "fk_stocktransaction_8" FOREIGN KEY ("currcode") REFERENCES "currency" ("currcode"),
  CONSTRAINT "fk_stocktransaction_9" FOREIGN KEY ("classcode1") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stocktransaction_10" FOREIGN KEY ("classcode2") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stocktransaction_11" FOREIGN KEY ("classcode3") REFERENCES "class" ("classcode"),
  CONSTRAINT "fk_stocktransaction_12" FOREIGN KEY ("classcode4") REFERENCES "class" ("classcode")
);

CREATE TABLE "ird" (
  "id" integer GENERATED BY DEFAULT AS IDENTITY NOT NULL,
  "source" citext CONSTRAINT "ird_source_len" CHECK (char_length("source") <= 5),
  "username" citext CONSTRAINT "ird_username_len" CHECK (char_length("username") <= 256),
  "password" citext CONSTRAINT "ird_password_len" CHECK (char_length("password") <= 256),
  "seller_pan" citext CONSTRAINT "ird_seller_pan_len" CHECK (char_length("seller_pan") <= 256),
  "buyer_pan" citext CONSTRAINT "ird_buyer_pan_len" CHECK (char_length("buyer_pan") <= 256),
  "fiscal_year" citext CONSTRAINT "ird_fiscal_year_len" CHECK (char_length("fiscal_year") <= 25),
  "buyer_name" citext CONSTRAINT "ird_buyer_name_len" CHECK (char_length("buyer_name") <= 256),
  "invoice_number" citext CONSTRAINT "ird_invoice_number_len" CHECK (char_length("invoice_number") <= 25),
  "invoice_date" citext CONSTRAINT "ird_invoice_date_len" CHECK (char_length("invoice_date") <= 25),
  "ref_invoice_number" citext CONSTRAINT "ird_ref_invoice_number_len" CHECK (char_length("ref_invoice_number") <= 25),
  "credit_note_number" citext CONSTRAINT "ird_credit_note_number_len" CHECK (char_length("credit_note_number") <= 25),
  "credit_note_date" citext CONSTRAINT "ird_credit_note_date_len" CHECK (char_length("credit_note_date") <= 25),
  "reason_for_return" citext CONSTRAINT "ird_reason_for_return_len" CHECK (char_length("reason_for_return") <= 256),
  "total_sales" numeric(18,8),
  "taxable_sales_vat" numeric(18,8),
  "vat" numeric(18,8),
  "excisable_amount" numeric(18,8),
  "excise" numeric(18,8),
  "taxable_sales_hst" numeric(18,8),
  "hst" numeric(18,8),
  "amount_for_esf" numeric(18,8),
  "esf" numeric(18,8),
  "export_sales" numeric(18,8),
  "tax_exempted_sales" numeric(18,8),
  "isrealtime" smallint,
  "datetimeclient" timestamp(3),
  "postresponse" citext,
  "usercode" integer,
  "voucherdate" timestamp(3),
  CONSTRAINT "pk_ird" PRIMARY KEY ("id")
);

CREATE TABLE "ledgerbalance" (
  "glcode" citext NOT NULL CONSTRAINT "ledgerbalance_glcode_len" CHECK (char_length("glcode") <= 15),
  "balancedate" timestamp(3) NOT NULL,
  "slot" smallint NOT NULL,
  "localdramt" numeric(28,8) NOT NULL,
  "localcramt" numeric(28,8) NOT NULL,
  CONSTRAINT "pk_ledgerbalance" PRIMARY KEY ("glcode", "balancedate", "slot")
);

CREATE TABLE "stockbalance" (
  "pcode" citext NOT NULL CONSTRAINT "stockbalance_pcode_len" CHECK (char_length("pcode") <= 15),
  "batchno" citext NOT NULL CONSTRAINT "stockbalance_batchno_len" CHECK (char_length("batchno") <= 15),
  "balancedate" timestamp(3) NOT NULL,
  "slot" smallint NOT NULL,
  "inqty" numeric(28,8) NOT NULL,
  "outqty" numeric(28,8) NOT NULL,
  CONSTRAINT "pk_stockbalance" PRIMARY KEY ("pcode", "batchno", "balancedate", "slot")
);

CREATE TABLE "systemcontrol" (
  "dateformat" citext NOT NULL CONSTRAINT "systemcontrol_dateformat_len" CHECK (char_length("dateformat") <= 1),
  "currformat" citext NOT NULL CONSTRAINT "systemcontrol_currformat_len" CHECK (char_length("currformat") <= 15),
  "qtyformat" citext NOT NULL CONSTRAINT "systemcontrol_qtyformat_len" CHECK (char_length("qtyformat") <= 15),
  "audit" citext NOT NULL CONSTRAINT "systemcontrol_audit_len" CHECK (char_length("audit") <= 1),
  "popup" citext NOT NULL CONSTRAINT "systemcontrol_popup_len" CHECK (char_length("popup") <= 1),
  "ledgerstname" citext NOT NULL CONSTRAINT "systemcontrol_ledgerstname_len" CHECK (char_length("ledgerstname") <= 1),
  "productstname" citext NOT NULL CONSTRAINT "systemcontrol_productstname_len" CHECK (char_length("productstname") <= 1),
  "rptgridline" citext NOT NULL CONSTRAINT "systemcontrol_rptgridline_len" CHECK (char_length("rptgridline") <= 1),
  "tenderamt" citext NOT NULL CONSTRAINT "systemcontrol_tenderamt_len" CHECK (char_length("tenderamt") <= 1),
  "carrylastdate" citext NOT NULL CONSTRAINT "systemcontrol_carrylastdate_len" CHECK (char_length("carrylastdate") <= 1),
  "currcode" citext CONSTRAINT "systemcontrol_currcode_len" CHECK (char_length("currcode") <= 5),
  "currdesc" citext CONSTRAINT "systemcontrol_currdesc_len" CHECK (char_length("currdesc") <= 15),
  "currunit" citext CONSTRAINT "systemcontrol_currunit_len" CHECK (char_length("currunit") <= 5),
  "plcode" citext CONSTRAINT "systemcontrol_plcode_len" CHECK (char_length("plcode") <= 15),
  "cbcode" citext CONSTRAINT "systemcontrol_cbcode_len" CHECK (char_length("cbcode") <= 15),
  "sbcode" citext CONSTRAINT "systemcontrol_sbcode_len" CHECK (char_length("sbcode") <= 15),
  "srcode" citext CONSTRAINT "systemcontrol_srcode_len" CHECK (char_length("srcode") <= 15),
  "debtorscode" citext CONSTRAINT "systemcontrol_debtorscode_len" CHECK (char_length("debtorscode") <= 15),
  "pbcode" citext CONSTRAINT "systemcontrol_pbcode_len" CHECK (char_length("pbcode") <= 15),
  "prcode" citext CONSTRAINT "systemcontrol_prcode_len" CHECK (char_length("prcode") <= 15),
  "creditorscode" citext CONSTRAINT "systemcontrol_creditorscode_len" CHECK (char_length("creditorscode") <= 15),
  "openingpl" citext CONSTRAINT "systemcontrol_openingpl_len" CHECK (char_length("openingpl") <= 15),
  "closingpl" citext CONSTRAINT "systemcontrol_closingpl_len" CHECK (char_length("closingpl") <= 15),
  "closingbs" citext CONSTRAINT "systemcontrol_closingbs_len" CHECK (char_length("closingbs") <= 15),
  "stcode" integer,
  "ptcode" integer,
  "sbcramtwarn" citext NOT NULL CONSTRAINT "systemcontrol_sbcramtwarn_len" CHECK (char_length("sbcramtwarn") <= 1),
  "sbcrdarwarn" citext NOT NULL CONSTRAINT "systemcontrol_sbcrdarwarn_len" CHECK (char_length("sbcrdarwarn") <= 1),
  "pbcramtwarn" citext NOT NULL CONSTRAINT "systemcontrol_pbcramtwarn_len" CHECK (char_length("pbcramtwarn") <= 1),
  "pbcrdarwarn" citext NOT NULL CONSTRAINT "systemcontrol_pbcrdarwarn_len" CHECK (char_length("pbcrdarwarn") <= 1),
  "stockwarn" citext NOT NULL CONSTRAINT "systemcontrol_stockwarn_len" CHECK (char_length("stockwarn") <= 1),
  "batch" citext CONSTRAINT "systemcontrol_batch_len" CHECK (char_length("batch") <= 1),
  "gridfntsize" integer,
  "propopuptype" integer,
  "negativecashbalance" citext CONSTRAINT "systemcontrol_negativecashbalance_len" CHECK (char_length("negativecashbalance") <= 1),
  CONSTRAINT "fk_systemcontrol_1" FOREIGN KEY ("plcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_2" FOREIGN KEY ("cbcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_3" FOREIGN KEY ("sbcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_4" FOREIGN KEY ("srcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_5" FOREIGN KEY ("debtorscode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_6" FOREIGN KEY ("pbcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_7" FOREIGN KEY ("prcode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_8" FOREIGN KEY ("creditorscode") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_9" FOREIGN KEY ("openingpl") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_10" FOREIGN KEY ("closingpl") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_11" FOREIGN KEY ("closingbs") REFERENCES "generalledger" ("glcode"),
  CONSTRAINT "fk_systemcontrol_12" FOREIGN KEY ("stcode") REFERENCES "salesbillingterm" ("stcode"),
  CONSTRAINT "fk_systemcontrol_13" FOREIGN KEY ("ptcode") REFERENCES "purchasebillingterm" ("ptcode")
);

CREATE TABLE "entrycontrol" (
  "cnttype" citext CONSTRAINT "entrycontrol_cnttype_len" CHECK (char_length("cnttype") <= 25),
  "mode" citext CONSTRAINT "entrycontrol_mode_len" CHECK (char_length("mode") <= 1)
);

CREATE TABLE "activedaterange" (
  "stdate" timestamp(3) NOT NULL,
  "endate" timestamp(3) NOT NULL
);

CREATE TABLE "ledgermapping" (
  "gldesc" citext CONSTRAINT "ledgermapping_gldesc_len" CHECK (char_length("gldesc") <= 50),
  "glstname" citext CONSTRAINT "ledgermapping_glstname_len" CHECK (char_length("glstname") <= 10),
  "initial" citext CONSTRAINT "ledgermapping_initial_len" CHECK (char_length("initial") <= 10),
  "companyname" citext CONSTRAINT "ledgermapping_companyname_len" CHECK (char_length("companyname") <= 100),
  "glcode" citext CONSTRAINT "ledgermapping_glcode_len" CHECK (char_length("glcode") <= 10)
);

CREATE TABLE "docdesign" (
  "designdesc" citext CONSTRAINT "docdesign_designdesc_len" CHECK (char_length("designdesc") <= 100),
  "source" citext CONSTRAINT "docdesign_source_len" CHECK (char_length("source") <= 50)
);

CREATE TABLE "docdesignonline" (
  "source" citext CONSTRAINT "docdesignonline_source_len" CHECK (char_length("source") <= 50)
);

CREATE TABLE "docdesignnote" (
  "remarks" citext CONSTRAINT "docdesignnote_remarks_len" CHECK (char_length("remarks") <= 1024),
  "source" citext CONSTRAINT "docdesignnote_source_len" CHECK (char_length("source") <= 50)
);

CREATE TABLE "lastbackupdate" (
  "backupdate" timestamp(3)
);

CREATE TABLE "upgradestep" (
  "stepno" integer NOT NULL,
  "description" citext CONSTRAINT "upgradestep_description_len" CHECK (char_length("description") <= 100),
  "appliedon" timestamp(3),
  CONSTRAINT "pk_upgradestep" PRIMARY KEY ("stepno")
);

CREATE TABLE "recordstamp" (
  "tablename" citext NOT NULL CONSTRAINT "recordstamp_tablename_len" CHECK (char_length("tablename") <= 50),
  "recordkey" citext NOT NULL CONSTRAINT "recordstamp_recordkey_len" CHECK (char_length("recordkey") <= 100),
  "stamp" citext NOT NULL CONSTRAINT "recordstamp_stamp_len" CHECK (char_length("stamp") <= 20),
  CONSTRAINT "pk_recordstamp" PRIMARY KEY ("tablename", "recordkey")
);

CREATE TABLE "incomestatementlayout" (
  "tcode" citext CONSTRAINT "incomestatementlayout_tcode_len" CHECK (char_length("tcode") <= 100),
  "ttype" citext CONSTRAINT "incomestatementlayout_ttype_len" CHECK (char_length("ttype") <= 15),
  "fonttype" citext CONSTRAINT "incomestatementlayout_fonttype_len" CHECK (char_length("fonttype") <= 10),
  "fontalign" citext CONSTRAINT "incomestatementlayout_fontalign_len" CHECK (char_length("fontalign") <= 10),
  "col1" citext CONSTRAINT "incomestatementlayout_col1_len" CHECK (char_length("col1") <= 100),
  "col2" citext CONSTRAINT "incomestatementlayout_col2_len" CHECK (char_length("col2") <= 100),
  "totkey" citext CONSTRAINT "incomestatementlayout_totkey_len" CHECK (char_length("totkey") <= 25),
  "amttype" citext CONSTRAINT "incomestatementlayout_amttype_len" CHECK (char_length("amttype") <= 5),
  "mtype" citext CONSTRAINT "incomestatementlayout_mtype_len" CHECK (char_length("mtype") <= 10)
);

CREATE TABLE "incomestatementlayouttotal" (
  "totkey" citext CONSTRAINT "incomestatementlayouttotal_totkey_len" CHECK (char_length("totkey") <= 25),
  "totof" citext CONSTRAINT "incomestatementlayouttotal_totof_len" CHECK (char_length("totof") <= 100),
  "mtype" citext CONSTRAINT "incomestatementlayouttotal_mtype_len" CHECK (char_length("mtype") <= 10)
);

CREATE INDEX "ix_actransaction_ledger" ON "actransaction" ("glcode", "vdate") INCLUDE ("localdramt", "localcramt");

CREATE INDEX "ix_actransaction_document" ON "actransaction" ("vno", "source");

CREATE INDEX "ix_actransaction_date" ON "actransaction" ("vdate");

CREATE INDEX "ix_actransaction_cashbank" ON "actransaction" ("cbcode", "vdate");

CREATE INDEX "ix_stocktransaction_product" ON "stocktransaction" ("pcode", "vdate") INCLUDE ("batchno", "inqty", "outqty", "inaltqty", "outaltqty", "godowncode");

CREATE INDEX "ix_stocktransaction_godown" ON "stocktransaction" ("pcode", "godowncode", "vdate") INCLUDE ("inqty", "outqty", "inaltqty", "outaltqty");

CREATE INDEX "ix_stocktransaction_document" ON "stocktransaction" ("vno", "source");

CREATE INDEX "ix_stocktransaction_ledger" ON "stocktransaction" ("pcode", "vdate", "vtime", "source", "vno", "sno") INCLUDE ("vmiti", "inqty", "outqty", "stockvalue", "glcode");

CREATE INDEX "ix_voucheradjust_ledger" ON "voucheradjust" ("glcode");

CREATE INDEX "ix_voucheradjust_debit" ON "voucheradjust" ("drvno", "drsource", "drsno") INCLUDE ("amt");

CREATE INDEX "ix_voucheradjust_credit" ON "voucheradjust" ("crvno", "crsource", "crsno") INCLUDE ("amt");

CREATE INDEX "ix_ird_invoice" ON "ird" ("invoice_number");

CREATE INDEX "ix_ird_creditnote" ON "ird" ("credit_note_number");

CREATE INDEX "ix_purchaseinvoicedetails_challan" ON "purchaseinvoicedetails" ("challanno", "challansno");

CREATE INDEX "ix_purchasechallandetails_order" ON "purchasechallandetails" ("orderno", "ordersno");

CREATE INDEX "ix_purchaseinvoicedetails_order" ON "purchaseinvoicedetails" ("orderno", "ordersno");

CREATE INDEX "ix_salesinvoicedetails_challan" ON "salesinvoicedetails" ("challanno", "challansno");

CREATE INDEX "ix_saleschallandetails_order" ON "saleschallandetails" ("orderno", "ordersno");

CREATE INDEX "ix_salesinvoicedetails_order" ON "salesinvoicedetails" ("orderno", "ordersno");

CREATE INDEX "ix_openingdetails_document" ON "openingdetails" ("vno", "sno");

CREATE INDEX "ix_budgetdetails_document" ON "budgetdetails" ("vno", "sno");

CREATE INDEX "ix_journaldetails_document" ON "journaldetails" ("vno", "sno");

CREATE INDEX "ix_cashbankdetails_document" ON "cashbankdetails" ("vno", "sno");

CREATE INDEX "ix_debitnotedetails_document" ON "debitnotedetails" ("vno", "sno");

CREATE INDEX "ix_creditnotedetails_document" ON "creditnotedetails" ("vno", "sno");

CREATE INDEX "ix_purchaseorderdetails_document" ON "purchaseorderdetails" ("vno", "sno");

CREATE INDEX "ix_purchaseorderotherdetails_document" ON "purchaseorderotherdetails" ("vno");

CREATE INDEX "ix_purchaseorderterm_document" ON "purchaseorderterm" ("vno", "sno");

CREATE INDEX "ix_purchasechallandetails_document" ON "purchasechallandetails" ("vno", "sno");

CREATE INDEX "ix_purchasechallanotherdetails_document" ON "purchasechallanotherdetails" ("vno");

CREATE INDEX "ix_purchasechallanterm_document" ON "purchasechallanterm" ("vno", "sno");

CREATE INDEX "ix_purchaseinvoicedetails_document" ON "purchaseinvoicedetails" ("vno", "sno");

CREATE INDEX "ix_purchaseinvoiceotherdetails_document" ON "purchaseinvoiceotherdetails" ("vno");

CREATE INDEX "ix_purchaseinvoiceterm_document" ON "purchaseinvoiceterm" ("vno", "sno");

CREATE INDEX "ix_purchasereturndetails_document" ON "purchasereturndetails" ("vno", "sno");

CREATE INDEX "ix_purchasereturnotherdetails_document" ON "purchasereturnotherdetails" ("vno");

CREATE INDEX "ix_purchasereturnterm_document" ON "purchasereturnterm" ("vno", "sno");

CREATE INDEX "ix_purchaseexpreturndetails_document" ON "purchaseexpreturndetails" ("vno", "sno");

CREATE INDEX "ix_purchaseexpreturnotherdetails_document" ON "purchaseexpreturnotherdetails" ("vno");

CREATE INDEX "ix_purchaseexpreturnterm_document" ON "purchaseexpreturnterm" ("vno", "sno");

CREATE INDEX "ix_salesorderdetails_document" ON "salesorderdetails" ("vno", "sno");

CREATE INDEX "ix_salesorderotherdetails_document" ON "salesorderotherdetails" ("vno");

CREATE INDEX "ix_salesorderterm_document" ON "salesorderterm" ("vno", "sno");

CREATE INDEX "ix_saleschallandetails_document" ON "saleschallandetails" ("vno", "sno");

CREATE INDEX "ix_saleschallanotherdetails_document" ON "saleschallanotherdetails" ("vno");

CREATE INDEX "ix_saleschallanterm_document" ON "saleschallanterm" ("vno", "sno");

CREATE INDEX "ix_salesinvoicedetails_document" ON "salesinvoicedetails" ("vno", "sno");

CREATE INDEX "ix_salesinvoiceotherdetails_document" ON "salesinvoiceotherdetails" ("vno");

CREATE INDEX "ix_salesinvoiceterm_document" ON "salesinvoiceterm" ("vno", "sno");

CREATE INDEX "ix_salesreturndetails_document" ON "salesreturndetails" ("vno", "sno");

CREATE INDEX "ix_salesreturnotherdetails_document" ON "salesreturnotherdetails" ("vno");

CREATE INDEX "ix_salesreturnterm_document" ON "salesreturnterm" ("vno", "sno");

CREATE INDEX "ix_salesexpreturndetails_document" ON "salesexpreturndetails" ("vno", "sno");

CREATE INDEX "ix_salesexpreturnotherdetails_document" ON "salesexpreturnotherdetails" ("vno");

CREATE INDEX "ix_salesexpreturnterm_document" ON "salesexpreturnterm" ("vno", "sno");

CREATE INDEX "ix_stockopeningdetails_document" ON "stockopeningdetails" ("vno", "sno");

CREATE INDEX "ix_stockadjdetails_document" ON "stockadjdetails" ("vno", "sno");

CREATE INDEX "ix_godowntransferdetails_document" ON "godowntransferdetails" ("vno", "sno");

CREATE INDEX "ix_billofdetails_document" ON "billofdetails" ("vno", "sno");

CREATE INDEX "ix_materialissuedetails_document" ON "materialissuedetails" ("vno", "sno");

CREATE INDEX "ix_materialissuereturndetails_document" ON "materialissuereturndetails" ("vno", "sno");

CREATE INDEX "ix_finishedgoodsrecdetails_document" ON "finishedgoodsrecdetails" ("vno", "sno");

CREATE INDEX "ix_finishedgoodsreturndetails_document" ON "finishedgoodsreturndetails" ("vno", "sno");

CREATE INDEX "ix_openingmaster_date" ON "openingmaster" ("vdate");

CREATE INDEX "ix_budgetmaster_date" ON "budgetmaster" ("vdate");

CREATE INDEX "ix_journalmaster_date" ON "journalmaster" ("vdate");

CREATE INDEX "ix_cashbankmaster_date" ON "cashbankmaster" ("vdate");

CREATE INDEX "ix_debitnotemaster_date" ON "debitnotemaster" ("vdate");

CREATE INDEX "ix_creditnotemaster_date" ON "creditnotemaster" ("vdate");

CREATE INDEX "ix_purchaseordermaster_date" ON "purchaseordermaster" ("vdate");

CREATE INDEX "ix_purchasechallanmaster_date" ON "purchasechallanmaster" ("vdate");

CREATE INDEX "ix_purchaseinvoicemaster_date" ON "purchaseinvoicemaster" ("vdate");

CREATE INDEX "ix_purchasereturnmaster_date" ON "purchasereturnmaster" ("vdate");

CREATE INDEX "ix_purchaseexpreturnmaster_date" ON "purchaseexpreturnmaster" ("vdate");

CREATE INDEX "ix_salesordermaster_date" ON "salesordermaster" ("vdate");

CREATE INDEX "ix_saleschallanmaster_date" ON "saleschallanmaster" ("vdate");

CREATE INDEX "ix_salesinvoicemaster_date" ON "salesinvoicemaster" ("vdate");

CREATE INDEX "ix_salesreturnmaster_date" ON "salesreturnmaster" ("vdate");

CREATE INDEX "ix_salesexpreturnmaster_date" ON "salesexpreturnmaster" ("vdate");

CREATE INDEX "ix_stockopeningmaster_date" ON "stockopeningmaster" ("vdate");

CREATE INDEX "ix_stockadjmaster_date" ON "stockadjmaster" ("vdate");

CREATE INDEX "ix_godowntransfermaster_date" ON "godowntransfermaster" ("vdate");

CREATE INDEX "ix_materialissuemaster_date" ON "materialissuemaster" ("vdate");

CREATE INDEX "ix_materialissuereturnmaster_date" ON "materialissuereturnmaster" ("vdate");

CREATE INDEX "ix_finishedgoodsrecmaster_date" ON "finishedgoodsrecmaster" ("vdate");

CREATE INDEX "ix_finishedgoodsreturnmaster_date" ON "finishedgoodsreturnmaster" ("vdate");

CREATE INDEX "ix_cashbankmaster_shape" ON "cashbankmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_journalmaster_shape" ON "journalmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_debitnotemaster_shape" ON "debitnotemaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_creditnotemaster_shape" ON "creditnotemaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_purchaseordermaster_shape" ON "purchaseordermaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_purchasechallanmaster_shape" ON "purchasechallanmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_purchaseinvoicemaster_shape" ON "purchaseinvoicemaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_purchasereturnmaster_shape" ON "purchasereturnmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_purchaseexpreturnmaster_shape" ON "purchaseexpreturnmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_salesordermaster_shape" ON "salesordermaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_saleschallanmaster_shape" ON "saleschallanmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_salesinvoicemaster_shape" ON "salesinvoicemaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_salesreturnmaster_shape" ON "salesreturnmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_salesexpreturnmaster_shape" ON "salesexpreturnmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_stockadjmaster_shape" ON "stockadjmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_godowntransfermaster_shape" ON "godowntransfermaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_billofmaterial_shape" ON "billofmaterial" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_materialissuemaster_shape" ON "materialissuemaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_materialissuereturnmaster_shape" ON "materialissuereturnmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_finishedgoodsrecmaster_shape" ON "finishedgoodsrecmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE INDEX "ix_finishedgoodsreturnmaster_shape" ON "finishedgoodsreturnmaster" (length("vno"), substr("vno", length("vno") - 1), "vno");

CREATE VIEW "docrecpaymaster" ("vno", "vdate", "vmiti", "vtime", "cashbank", "chqno", "chqdate", "chqmiti", "remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, m.ChqNo, m.ChqDate, m.ChqMiti, m.Remarks FROM CashBankMaster m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode;

CREATE VIEW "docrecpaydetails" ("vno", "sno", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "reccurramt", "paycurramt", "narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, a.AgentDesc, d.ClassCode1, d.ClassCode2, d.ClassCode3, d.ClassCode4, d.RecCurrAmt, d.PayCurrAmt, d.Narration FROM CashBankDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = d.AgentCode;

CREATE VIEW "docjournalmaster" ("vno", "vdate", "vmiti", "vtime", "remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, m.Remarks FROM JournalMaster m;

CREATE VIEW "docjournaldetails" ("vno", "sno", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "drcurramt", "crcurramt", "narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, a.AgentDesc, d.ClassCode1, d.ClassCode2, d.ClassCode3, d.ClassCode4, d.DrCurrAmt, d.CrCurrAmt, d.Narration FROM JournalDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = d.AgentCode;

CREATE VIEW "docdebitnotemaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.Remarks FROM DebitNoteMaster m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "docdebitnotedetails" ("vno", "sno", "gldesc", "sldesc", "curramt", "narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, d.CurrAmt, d.Narration FROM DebitNoteDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode;

CREATE VIEW "doccreditnotemaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.Remarks FROM CreditNoteMaster m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "doccreditnotedetails" ("vno", "sno", "gldesc", "sldesc", "curramt", "narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, d.CurrAmt, d.Narration FROM CreditNoteDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode;

CREATE VIEW "docpurchasebillmaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "dueday", "duedate", "duemiti", "partyname", "chqno", "chqdate", "chqmiti", "vatno", "remarks", "country", "city", "address", "phone", "mobile", "contactperson", "ppno", "ppdate", "vat", "transport", "vehicle", "cnno", "cndate", "orderno", "orderdate", "ordermiti", "challanno", "challandate", "challanmiti") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.DueDay, m.DueDate, m.DueMiti, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate, m.MOrderNo, m.MOrderDate, m.MOrderMiti, m.MChallanNo, m.MChallanDate, m.MChallanMiti FROM PurchaseInvoiceMaster m LEFT OUTER JOIN PurchaseInvoiceOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "docpurchasebilldetails" ("vno", "sno", "pdesc", "altqty", "altunitcode", "qty", "unitcode", "currrate", "curramt", "narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM PurchaseInvoiceDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "docpurchasebilltermdetails" ("vno", "ptdesc", "sno", "ptsign", "trmtype", "currrate", "curramt") AS SELECT t.VNo, b.PTDesc, t.SNo, t.PTSign, t.TrmType, t.CurrRate, t.CurrAmt FROM PurchaseInvoiceTerm t LEFT OUTER JOIN PurchaseBillingTerm b ON b.PTCode = t.PTCode WHERE t.TrmType IS NULL;

CREATE VIEW "docpurchasebillinfo" ("netamt", "vno") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN PTSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM PurchaseInvoiceTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM PurchaseInvoiceDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "docpurchasechallanmaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "partyname", "chqno", "chqdate", "chqmiti", "vatno", "remarks", "country", "city", "address", "phone", "mobile", "contactperson", "ppno", "ppdate", "vat", "transport", "vehicle", "cnno", "cndate") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate FROM PurchaseChallanMaster m LEFT OUTER JOIN PurchaseChallanOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "docpurchasechallandetails" ("vno", "sno", "pdesc", "altqty", "altunitcode", "qty", "unitcode", "currrate", "curramt", "narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM PurchaseChallanDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "docpurchasechallantermdetails" ("vno", "ptdesc", "sno", "ptsign", "trmtype", "currrate", "curramt") AS SELECT t.VNo, b.PTDesc, t.SNo, t.PTSign, t.TrmType, t.CurrRate, t.CurrAmt FROM PurchaseChallanTerm t LEFT OUTER JOIN PurchaseBillingTerm b ON b.PTCode = t.PTCode WHERE t.TrmType IS NULL;

CREATE VIEW "docpurchasechallaninfo" ("netamt", "vno") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN PTSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM PurchaseChallanTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM PurchaseChallanDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "docsalesbillmaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "dueday", "duedate", "duemiti", "partyname", "chqno", "chqdate", "chqmiti", "vatno", "remarks", "country", "city", "address", "phone", "mobile", "contactperson", "ppno", "ppdate", "vat", "transport", "vehicle", "cnno", "cndate", "orderno", "orderdate", "ordermiti", "challanno", "challandate", "challanmiti", "printcount") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.DueDay, m.DueDate, m.DueMiti, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate, m.MOrderNo, m.MOrderDate, m.MOrderMiti, m.MChallanNo, m.MChallanDate, m.MChallanMiti, COALESCE(m.PrintCount, 0) FROM SalesInvoiceMaster m LEFT OUTER JOIN SalesInvoiceOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "docsalesbilldetails" ("vno", "sno", "pdesc", "pcode", "altqty", "altunitcode", "qty", "unitcode", "currrate", "curramt", "termamt", "narration", "batchno", "expdate", "mfgdate", "fld1", "fld2", "fld3", "fld4", "fld5") AS SELECT d.VNo, d.SNo, p.PDesc, p.PCode, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, Term.TermAmt, d.Narration, d.BatchNo, d.ExpDate, d.MfgDate, d.Fld1, d.Fld2, d.Fld3, d.Fld4, d.Fld5 FROM SalesInvoiceDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode LEFT OUTER JOIN (SELECT VNo, SNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS TermAmt FROM SalesInvoiceTerm GROUP BY VNo, SNo) Term ON Term.VNo = d.VNo AND Term.SNo = d.SNo;

CREATE VIEW "docsalesbilltermdetails" ("vno", "stcode", "stdesc", "stsign", "trmtype", "curramt") AS SELECT t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType, SUM(t.CurrAmt) FROM SalesInvoiceTerm t LEFT OUTER JOIN SalesBillingTerm b ON b.STCode = t.STCode WHERE t.TrmType IS NULL GROUP BY t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType;

CREATE VIEW "docsalesbillinfo" ("netamt", "vno") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM SalesInvoiceTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM SalesInvoiceDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "docsalesreturnmaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "refinvno", "refinvdate", "refinvmiti", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "partyname", "chqno", "chqdate", "chqmiti", "vatno", "remarks", "country", "city", "address", "phone", "mobile", "contactperson", "ppno", "ppdate", "vat", "transport", "vehicle", "cnno", "cndate", "printcount") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, m.RefInvNo, m.RefInvDate, m.RefInvMiti, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate, COALESCE(m.PrintCount, 0) FROM SalesReturnMaster m LEFT OUTER JOIN SalesReturnOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "docsalesreturndetails" ("vno", "sno", "pdesc", "altqty", "altunitcode", "qty", "unitcode", "currrate", "curramt", "narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM SalesReturnDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "docsalesreturntermdetails" ("vno", "stcode", "stdesc", "stsign", "trmtype", "curramt") AS SELECT t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType, SUM(t.CurrAmt) FROM SalesReturnTerm t LEFT OUTER JOIN SalesBillingTerm b ON b.STCode = t.STCode WHERE t.TrmType IS NULL GROUP BY t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType;

CREATE VIEW "docsalesreturninfo" ("netamt", "vno") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM SalesReturnTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM SalesReturnDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "docsaleschallanmaster" ("vno", "vdate", "vmiti", "vtime", "gldesc", "sldesc", "agentdesc", "classcode1", "classcode2", "classcode3", "classcode4", "partyname", "chqno", "chqdate", "chqmiti", "vatno", "remarks", "country", "city", "address", "phone", "mobile", "contactperson", "ppno", "ppdate", "vat", "transport", "vehicle", "cnno", "cndate") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate FROM SalesChallanMaster m LEFT OUTER JOIN SalesChallanOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "docsaleschallandetails" ("vno", "sno", "pdesc", "altqty", "altunitcode", "qty", "unitcode", "currrate", "curramt", "narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM SalesChallanDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "docsaleschallantermdetails" ("vno", "stdesc", "sno", "stsign", "trmtype", "currrate", "curramt") AS SELECT t.VNo, b.STDesc, t.SNo, t.STSign, t.TrmType, t.CurrRate, t.CurrAmt FROM SalesChallanTerm t LEFT OUTER JOIN SalesBillingTerm b ON b.STCode = t.STCode WHERE t.TrmType IS NULL;

CREATE VIEW "docsaleschallaninfo" ("netamt", "vno") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM SalesChallanTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM SalesChallanDetails GROUP BY VNo) x GROUP BY x.VNo;

